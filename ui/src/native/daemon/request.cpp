#include "orlume/native/daemon/request.hpp"

#include <filesystem>

#include "orlume/client/request.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/protocol/kind.hpp"

namespace orlume::native::daemon::detail {

async::awaitable<Result<protocol::Response, NoReply>> send(protocol::Command command) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(NoReply::no_directory);
  auto asking = client::request(std::move(*directory), std::move(command));
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(NoReply::failed);
  co_return std::move(*reply);
}

std::optional<std::string> problem_code(const json::Value& problem) {
  if (!problem.is_string() || !protocol::is_snake_case(problem.as_string())) return std::nullopt;
  return problem.as_string();
}

}  // namespace orlume::native::daemon::detail
