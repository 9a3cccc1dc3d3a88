// The player's answer to an in-game purchase prompt: one control request, the prompt state or the
// daemon's problem code back. The command holds no state; the daemon pushes the same state on its
// watch, which reaches the presentation and the page through the connection.

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/game_checkout/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::purchase {

namespace kinds = orlume::commerce;
using orlume::auth::game_checkout::Action;
using orlume::auth::game_checkout::Problem;
using orlume::auth::game_checkout::Snapshot;

async::awaitable<Result<Snapshot, Problem>> send_action(std::string player_id, Action action) {
  auto sending = daemon::detail::send(
      kinds::command::GameCheckout{.player_id = std::move(player_id), .action = std::move(action)});
  auto reply = co_await std::move(sending);
  if (!reply) co_return fail(Problem::unavailable);
  if (auto* accepted = std::get_if<kinds::response::GameCheckout>(&*reply))
    co_return std::move(accepted->checkout);
  if (const auto* rejected = std::get_if<kinds::response::GameCheckoutRejected>(&*reply))
    co_return fail(rejected->problem);
  co_return fail(Problem::unavailable);
}

async::awaitable<Result<Snapshot, Problem>> desktop_game_checkout(std::string player_id, Action action) {
  auto asking = send_action(std::move(player_id), std::move(action));
  co_return co_await std::move(asking);
}

}  // namespace orlume::native::purchase
