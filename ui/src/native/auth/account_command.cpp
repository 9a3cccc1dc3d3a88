/*
 * Sends one command and drops the account that comes back, so the caller learns only that it
 * succeeded or which page error the request ended with.
 */
#include "account_command.hpp"

namespace orlume::native::auth {

namespace {

constexpr daemon::Family<protocol::response::Account> ACCOUNT_CHANGE{
    .otherwise = "The account change could not finish. Please try again."};

}  // namespace

async::awaitable<Result<void, daemon::PageError>> account_command(protocol::Command command) {
  auto asking = daemon::request(ACCOUNT_CHANGE, std::move(command));
  auto account = co_await std::move(asking);
  if (!account) co_return fail(std::move(account).error());
  co_return Result<void, daemon::PageError>{};
}

}  // namespace orlume::native::auth
