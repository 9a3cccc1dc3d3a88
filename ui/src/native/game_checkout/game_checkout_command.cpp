// The player's answer to an in-game purchase prompt: one control request, the prompt state or the
// daemon's problem code back. The command holds no state; the daemon pushes the same state on its
// watch, which reaches the presentation and the page through the connection.

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/game_checkout/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::purchase {

namespace {

namespace kinds = orlume::commerce;

constexpr daemon::Family<kinds::response::GameCheckout, kinds::response::GameCheckoutRejected>
    GAME_CHECKOUT{};

}  // namespace

async::awaitable<Result<orlume::auth::game_checkout::Snapshot, daemon::PageError>> desktop_game_checkout(
    std::string player_id, orlume::auth::game_checkout::Action action) {
  return daemon::request_member(
      GAME_CHECKOUT,
      kinds::command::GameCheckout{.player_id = std::move(player_id), .action = std::move(action)},
      &kinds::response::GameCheckout::checkout);
}

}  // namespace orlume::native::purchase
