// The item shop's commands: store listings, the item purchase, a bundle's price and owned items.

#include "orlume/commerce/protocol.hpp"
#include "orlume/native/commerce/item_shop.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::commerce {

namespace {

namespace kinds = orlume::commerce;
namespace items = orlume::auth::items;

// This listing is the one family here with a sentence of its own and no rejection type; the three
// below name ItemPurchaseRejected instead.
constexpr daemon::Family<kinds::response::StoreItems> STORE_ITEMS{.otherwise =
                                                                      "The shop can’t load right now."};
constexpr daemon::Family<kinds::response::ItemPurchase, kinds::response::ItemPurchaseRejected>
    ITEM_PURCHASE{};
// A bundle's price and the owned items share the item shop's problems.
constexpr daemon::Family<kinds::response::BundlePrice, kinds::response::ItemPurchaseRejected> BUNDLE_PRICE{};
constexpr daemon::Family<kinds::response::OwnedItems, kinds::response::ItemPurchaseRejected> OWNED_ITEMS{};

}  // namespace

// Every argument may be empty and is passed on that way, so a listing can be asked for without a
// player, a game or a cursor. Choosing what an empty one means is left to the daemon.
async::awaitable<Result<orlume::catalog::ItemPage, PageError>> desktop_store_items(
    std::optional<std::string> cursor, std::optional<std::string> game,
    std::optional<std::string> player_id) {
  return daemon::request_member(
      STORE_ITEMS,
      kinds::command::StoreItems{
          .cursor = std::move(cursor), .game = std::move(game), .player_id = std::move(player_id)},
      &kinds::response::StoreItems::page);
}

// Unlike desktop_game_purchase, this takes no app handle and never reaches the payment view: the
// snapshot in the reply is the whole answer.
async::awaitable<Result<items::Snapshot, PageError>> desktop_item_purchase(std::string player_id,
                                                                           items::Action action) {
  // The action is moved into the command unread, so the request is the same for whatever
  // items::Action holds.
  return daemon::request_member(
      ITEM_PURCHASE,
      kinds::command::ItemPurchase{.player_id = std::move(player_id), .action = std::move(action)},
      &kinds::response::ItemPurchase::snapshot);
}

// Three strings in a row are easy to swap without the compiler noticing; the order is player,
// game, then key, and the named fields below keep them apart.
async::awaitable<Result<items::BundlePrice, PageError>> desktop_bundle_price(std::string player_id,
                                                                             std::string game_id,
                                                                             std::string key) {
  return daemon::request_member(
      BUNDLE_PRICE,
      kinds::command::BundlePrice{
          .player_id = std::move(player_id), .game_id = std::move(game_id), .key = std::move(key)},
      &kinds::response::BundlePrice::price);
}

// Both ids are required here, so the answer concerns one player in one game, while the shop
// listing above can do without either.
async::awaitable<Result<items::OwnedItems, PageError>> desktop_owned_items(std::string player_id,
                                                                           std::string game_id) {
  return daemon::request_member(
      OWNED_ITEMS,
      kinds::command::OwnedItems{.player_id = std::move(player_id), .game_id = std::move(game_id)},
      &kinds::response::OwnedItems::owned);
}

}  // namespace orlume::native::commerce
