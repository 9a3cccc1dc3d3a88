// The sparks wallet: the page's action to the daemon, the wallet state back, with the payment of
// a pack handed to the payment view.

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/commerce/commands.hpp"
#include "orlume/protocol/command.hpp"
#include "payment_hand_off.hpp"

namespace orlume::native::commerce {

namespace {

namespace kinds = orlume::commerce;
namespace sparks = orlume::auth::sparks;
namespace shop = orlume::sparks_shop;

constexpr daemon::Family<kinds::response::Sparks, kinds::response::SparksRejected> SPARKS{};

// A snapshot without a checkout names no payment. The outcome stays empty while the order is
// unsettled; once settled, an expired order gives "cancelled" and every other status "completed".
std::optional<Payment> payment_of(const sparks::Snapshot& snapshot) {
  if (!snapshot.checkout) return std::nullopt;
  const shop::Order& order = snapshot.checkout->order;
  std::optional<std::string> outcome;
  if (shop::settled(*snapshot.checkout))
    outcome = order.status == shop::Status::expired ? "cancelled" : "completed";
  return Payment{checkout::SparksOrder{order.order_id}, order.order_id, std::move(outcome)};
}

}  // namespace

async::awaitable<Result<sparks::Snapshot, PageError>> desktop_sparks(platform::App app, std::string player_id,
                                                                     sparks::Action action) {
  const std::uint64_t generation = payment_generation(app);
  // player_id is copied here since the hand-off below takes the original by move.
  auto asking =
      daemon::request(SPARKS, kinds::command::Sparks{.player_id = player_id, .action = std::move(action)});
  auto reply = co_await std::move(asking);
  if (!reply) co_return fail(std::move(reply).error());
  // payment_of only reads the snapshot, which has to stay in the reply until the last line returns
  // it.
  auto handing = hand_off(
      app, generation, std::move(player_id),
      PaymentReply{std::move(reply->checkout_url), reply->account_revision, payment_of(reply->snapshot)});
  auto handed = co_await std::move(handing);
  if (!handed) co_return fail(std::move(handed).error());
  // A payment view that could not open is no failure of the command: the wallet state is still
  // answered, with the problem set in it. A hand-off error, by contrast, discards the snapshot.
  if (*handed == ViewOpened::no) reply->snapshot.problem = sparks::Problem::unavailable;
  co_return std::move(reply->snapshot);
}

}  // namespace orlume::native::commerce
