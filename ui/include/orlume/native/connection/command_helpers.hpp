#pragma once
// One control command whose only news is whether the daemon carried it out. Each call opens its
// own connection, never retries and never starts the daemon.

#include <string>
#include <string_view>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native {

inline constexpr std::string_view kAccountChangeFailed = "The account change could not finish. Please try again.";

// An acquisition problem code as the daemon sends it (a snake_case string), passed on unchanged.
using InstallProblem = json::Value;
inline constexpr std::string_view kStorageUnavailable = "storage_unavailable";
inline constexpr std::string_view kDeliveryUnavailable = "delivery_unavailable";

// Sign-out and sign-in cancellation: an "account" reply is success, whatever it holds.
async::awaitable<Result<void, std::string>> account_command(protocol::Command command);

// Installs, downloads and library management: a "library" reply is success; "install_rejected"
// passes its problem on.
async::awaitable<Result<void, InstallProblem>> install_command(protocol::Command command);

}  // namespace orlume::native
