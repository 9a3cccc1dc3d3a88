// The purchase history: a page of the player's receipts, or the refund state of one purchase.

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/commerce/item_shop.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::commerce {

namespace {

namespace kinds = orlume::commerce;
namespace purchases = orlume::auth::purchases;

constexpr daemon::Family<kinds::response::Purchases, kinds::response::PurchasesRejected> PURCHASES{};

}  // namespace

async::awaitable<Result<purchases::Reply, PageError>> desktop_purchases(std::string player_id,
                                                                        purchases::Action action) {
  return daemon::request_member(
      PURCHASES, kinds::command::Purchases{.player_id = std::move(player_id), .action = std::move(action)},
      &kinds::response::Purchases::purchases);
}

}  // namespace orlume::native::commerce
