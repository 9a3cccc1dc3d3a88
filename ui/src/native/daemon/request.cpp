/*
 * Sends one command to the daemon and reduces the result to a response or one of two reasons for
 * having none. The time limit comes from Deadlines, which prefers a shortened limit over the
 * command's own. A separate helper reads a problem code out of a JSON value and accepts it only in
 * snake case.
 */
#include "orlume/native/daemon/request.hpp"

#include <filesystem>

#include "orlume/client/request.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::native::daemon {

// A set shortened limit replaces the protocol's limit for any command, even if it is the longer of
// the two. When it is unset, the limit depends on the command.
std::chrono::steady_clock::duration Deadlines::of(const protocol::Command& command) const {
  return shortened.value_or(protocol::deadline(command));
}

namespace detail {

// Takes the command by value because it is moved into the request, which outlives the first
// suspension. The caller learns no_directory when no request was attempted and failed when one was
// attempted without a reply; the underlying error is dropped in both cases.
async::awaitable<Result<protocol::Response, NoReply>> send(protocol::Command command, Deadlines deadlines) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(NoReply::no_directory);
  // The limit has to be worked out before the next statement moves the command away, because it is
  // read from the command's contents.
  const auto deadline = deadlines.of(command);
  auto asking = client::request(std::move(*directory), std::move(command), deadline);
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(NoReply::failed);
  co_return std::move(*reply);
}

// The string check comes first, so as_string() is reached only for a string. A value such as
// "not_found" is returned as it is, while "Not found", a number or an object gives none.
std::optional<std::string> problem_code(const json::Value& problem) {
  if (!problem.is_string() || !protocol::is_snake_case(problem.as_string())) return std::nullopt;
  return problem.as_string();
}

}  // namespace detail

}  // namespace orlume::native::daemon
