#pragma once
// The daemon's pushed account and library, as their domains read them; analytics follows the account's
// status and player, and each library item's download, launch, problem and crash.

#include "orlume/auth/account.hpp"
#include "orlume/library/snapshot.hpp"

namespace orlume::analytics {

using AccountStatus = auth::Status;
using AccountState = auth::Account;

using LibraryStatus = library::Status;
using LaunchStatus = library::LaunchStatus;
using Crash = acquisition::Crash;
using LibraryItem = library::Item;
using LibrarySnapshot = library::Snapshot;

}  // namespace orlume::analytics
