// One assistant turn on a control connection of its own: the request, then every event relayed to
// the page as it is read, until a final event. The connection closes when this returns or is
// dropped, so nothing the daemon sends after the final event is read.

#include "orlume/client/request.hpp"
#include "orlume/client/subscribe.hpp"
#include "orlume/core/async/deadline.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/native/assistant/commands.hpp"
#include "orlume/protocol/command.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::native::assistant {

namespace {

namespace kinds = orlume::assistant;
using records::Problem;

// What one reply means for the turn: read on, or its result.
std::optional<Result<void, Problem>> judge(const protocol::Response& reply, const Relay& relay) {
  if (const auto* event = std::get_if<kinds::response::AssistantEvent>(&reply)) {
    auto text = json::write(event->event);
    if (!text || !relay(std::move(*text))) return fail(Problem::unavailable);
    if (records::ends_turn(event->event)) return Result<void, Problem>{};
    return std::nullopt;
  }
  if (const auto* rejected = std::get_if<kinds::response::AssistantRejected>(&reply))
    return fail(rejected->problem);
  return fail(Problem::unavailable);
}

}  // namespace

async::awaitable<Result<void, Problem>> forward(std::string player_id, records::TurnRequest turn, Relay relay,
                                                std::chrono::steady_clock::duration open_limit) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return fail(Problem::unavailable);
  auto opening =
      client::open(std::move(*directory),
                   kinds::command::AssistantTurn{.player_id = std::move(player_id), .turn = std::move(turn)});
  auto limited = async::with_deadline(std::move(opening), open_limit);
  auto stream = co_await std::move(limited);
  if (!stream) co_return fail(Problem::unavailable);
  for (;;) {
    auto reading = client::read_response(*stream);
    auto reply = co_await std::move(reading);
    if (!reply) co_return fail(Problem::unavailable);
    if (auto result = judge(*reply, relay)) co_return *result;
  }
}

}  // namespace orlume::native::assistant
