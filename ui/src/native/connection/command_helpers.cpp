/*
 * Sends a command to the daemon found through the default directory and reduces the reply to
 * success or a problem, judging success by the kind of reply and dropping its contents.
 */
#include "orlume/native/connection/command_helpers.hpp"

#include <variant>

#include "orlume/client/request.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/native/connection/connect.hpp"

namespace orlume::native {

namespace {

using protocol::Response;

InstallProblem problem(std::string_view code) { return json::Value::string(std::string(code)); }

}  // namespace

async::awaitable<Result<void, std::string>> account_command(protocol::Command command) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(std::string(kNoDirectory));
  auto reply = co_await client::request(*directory, std::move(command));
  if (!reply || !std::holds_alternative<Response::Account>(*reply)) co_return fail(std::string(kAccountChangeFailed));
  co_return Result<void, std::string>{};
}

async::awaitable<Result<void, InstallProblem>> install_command(protocol::Command command) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(problem(kStorageUnavailable));
  auto reply = co_await client::request(*directory, std::move(command));
  if (reply && std::holds_alternative<Response::Library>(*reply)) co_return Result<void, InstallProblem>{};
  if (reply) {
    // A rejection carries the daemon's own problem, which goes to the caller unchanged instead of
    // one of the fixed codes.
    if (auto* rejected = std::get_if<Response::InstallRejected>(&*reply)) co_return fail(std::move(rejected->problem));
  }
  // Reached both without a reply and with a reply of any other kind.
  co_return fail(problem(kDeliveryUnavailable));
}

}  // namespace orlume::native
