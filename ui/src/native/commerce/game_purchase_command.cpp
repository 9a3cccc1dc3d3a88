// Buying a game with money: the page's action to the daemon, the game's sale state back, with the
// payment handed to the payment view.

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/commerce/commands.hpp"
#include "orlume/protocol/command.hpp"
#include "payment_hand_off.hpp"

namespace orlume::native::commerce {

namespace {

namespace kinds = orlume::commerce;
namespace sales = orlume::auth::game_sales;

constexpr daemon::Family<kinds::response::GamePurchase, kinds::response::GamePurchaseRejected>
    GAME_PURCHASE{};

// A purchase no longer pending is settled: paid, or ended unpaid.
std::optional<Payment> payment_of(const sales::Snapshot& snapshot, const std::string& game_id) {
  // Without a purchase there is nothing to finish, and hand_off rejects a checkout address that
  // comes without a payment.
  if (!snapshot.purchase) return std::nullopt;
  const game_purchase::Purchase& purchase = *snapshot.purchase;
  std::optional<std::string> outcome;
  // The outcome stays empty while the purchase is pending, which keeps hand_off from finishing it.
  // Once settled, paid gives completed and any other state gives cancelled.
  if (!snapshot.pending) outcome = purchase.state == game_purchase::Status::paid ? "completed" : "cancelled";
  // The purchase id goes in twice: open takes the session's order id from the target, and finish
  // compares order_id with it. If they differed, a settled purchase would leave its view standing.
  return Payment{checkout::GamePurchase{game_id, purchase.purchase_id}, purchase.purchase_id,
                 std::move(outcome)};
}

}  // namespace

async::awaitable<Result<sales::Snapshot, PageError>> desktop_game_purchase(platform::App app,
                                                                           std::string player_id,
                                                                           std::string game_id,
                                                                           sales::Action action) {
  // Read before the request is sent, so that an account change during the wait makes open refuse
  // the payment.
  const std::uint64_t generation = payment_generation(app);
  // The ids are copied into the command, not moved, because the hand-off needs both after the
  // reply.
  auto asking = daemon::request(
      GAME_PURCHASE,
      kinds::command::GamePurchase{.player_id = player_id, .game_id = game_id, .action = action});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  auto handing = hand_off(app, generation, std::move(player_id),
                          PaymentReply{std::move(reply->checkout_url), reply->account_revision,
                                       payment_of(reply->snapshot, game_id)});
  auto handed = co_await std::move(handing);
  if (!handed) co_return fail(std::move(handed).error());
  // A view that did not open is no error: the page still gets the snapshot, with the problem set
  // on it.
  if (*handed == ViewOpened::no) reply->snapshot.problem = sales::Problem::unavailable;
  co_return std::move(reply->snapshot);
}

}  // namespace orlume::native::commerce
