/*
 * Carries the page's assistant commands: a single request to the daemon, a streamed turn, and a
 * stop by key. A turn is registered with Turns under its key together with a TurnAbort, runs as a
 * task on that abort's strand, and is unregistered once the task is over. The task and its relay
 * hold the same abort, which is how an end reaches them.
 */
#include "orlume/assistant/protocol.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/native/assistant/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::assistant {

namespace {

namespace kinds = orlume::assistant;
using records::Problem;

constexpr daemon::Family<kinds::response::Assistant, kinds::response::AssistantRejected> ASSISTANT{};

// The turn task: forward under the turn's whole limit, on the abort's strand. A stop, a newer turn
// or the limit ends it where it waits, and no event reaches the page after that.
async::awaitable<Result<void, Problem>> run_turn(std::shared_ptr<TurnAbort> abort, TurnLimits limits,
                                                 std::string player_id, records::TurnRequest turn,
                                                 platform::Channel on_event) {
  using namespace async::asio::experimental::awaitable_operators;
  // The ended check comes first, so no text is sent once the turn is over. False covers both an
  // ended turn and a failed send.
  Relay relay = [abort, on_event](std::string text) {
    return !abort->ended() && on_event.send(std::move(text)).has_value();
  };
  auto forwarding = forward(std::move(player_id), std::move(turn), std::move(relay), limits.open);
  auto limiting = abort->until_ended(limits.whole);
  auto racing = std::move(forwarding) || std::move(limiting);
  auto first = co_await std::move(racing);
  // Index 0 means forwarding finished first; its Result is passed on even when it holds a Problem.
  // Otherwise the abort or the whole limit came first.
  if (first.index() == 0) co_return std::get<0>(std::move(first));
  co_return fail(Problem::unavailable);
}

}  // namespace

async::awaitable<Result<records::Reply, PageError>> desktop_assistant(std::string player_id,
                                                                      records::Action action) {
  auto asking = daemon::request(
      ASSISTANT, kinds::command::Assistant{.player_id = std::move(player_id), .action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  co_return std::move(reply->reply);
}

async::awaitable<Result<void, Problem>> desktop_assistant_turn(platform::App app, std::string player_id,
                                                               records::TurnRequest turn,
                                                               platform::Channel on_event,
                                                               std::reference_wrapper<Turns> turns) {
  auto* runtime = app.state<async::Runtime>();
  if (runtime == nullptr) co_return fail(Problem::unavailable);
  auto abort = std::make_shared<TurnAbort>(
      async::asio::make_strand(async::asio::any_io_executor(runtime->executor())));
  // Reads turn.key before turn is moved into the task below.
  const std::optional<std::uint64_t> registration = turns.get().start(turn.key, abort);
  if (!registration) co_return fail(Problem::unavailable);
  auto task =
      run_turn(abort, turns.get().limits(), std::move(player_id), std::move(turn), std::move(on_event));
  // The task runs on the abort's strand while this coroutine waits; an exception inside it is
  // rethrown at the co_await.
  auto running = async::asio::co_spawn(abort->strand(), std::move(task), async::asio::use_awaitable);
  Result<void, Problem> result = fail(Problem::unavailable);
  try {
    result = co_await std::move(running);
  } catch (const std::exception&) {
    // A task that failed inside answers as an aborted one.
  }
  // Reached after a caught std::exception too, so a task that failed that way does not stay
  // registered.
  turns.get().finish(*registration);
  co_return result;
}

void desktop_assistant_stop(std::string key, std::reference_wrapper<Turns> turns) {
  turns.get().stop(key);
}

}  // namespace orlume::native::assistant
