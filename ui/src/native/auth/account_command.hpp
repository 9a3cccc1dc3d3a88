#pragma once
// One account change at the daemon (a cancel or a sign-out): it succeeds only when the daemon
// answers with the account, whatever snapshot that carries.

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::auth {

async::awaitable<Result<void, daemon::PageError>> account_command(protocol::Command command);

}  // namespace orlume::native::auth
