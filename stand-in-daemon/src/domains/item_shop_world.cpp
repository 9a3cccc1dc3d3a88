/*
 * Keeps the shop's part of the demo world and does the sums the handlers need from it. The listing
 * and the wallet are responses held in the world's state, while owned items, the ledger and
 * refunds live in a ShopWorld model that starts from seeded. A bundle's personal price is worked
 * out from the listing and the owned items at the time of the call and is not stored here. Paying
 * replaces the whole wallet response, so a later balance read sees the new amount.
 */
#include "item_shop_world.hpp"

#include <algorithm>

#include "orlume/commerce/protocol.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace purchases = orlume::auth::purchases;

// Null both when there is no state and when the state holds another kind of response.
const catalog::ItemPage* listing_in(const protocol::Response* state) {
  const auto* seeded = state != nullptr ? std::get_if<commerce::response::StoreItems>(state) : nullptr;
  return seeded != nullptr ? &seeded->page : nullptr;
}

// One id makes both the receipt id and the command id. Refunds are keyed by the command id, so the
// key set in seeded has to repeat the id of its ledger entry.
purchases::Receipt seeded_receipt(std::string id, std::string operation, std::string status, std::string at,
                                  std::optional<purchases::Purchase> purchase = std::nullopt) {
  return {.receipt_id = "receipt-" + id,
          .command_id = "command-" + id,
          .operation = std::move(operation),
          .status = std::move(status),
          .created_at = std::move(at),
          .purchase = std::move(purchase)};
}

// What the demo player already has: a lens in Lantern Circuit, a pack of sparks, a tip, and one
// refund on its way.
ShopWorld seeded() {
  ShopWorld shop;
  shop.owned["game_001"] = {"lc-amber-lens"};
  shop.ledger = {
      seeded_receipt("3f9a21c0", "CATALOG_PURCHASE", "completed", "2026-12-02T17:40:00Z",
                     purchases::Purchase{.game_name = "Lantern Circuit",
                                         .total_sparks = 120,
                                         .items = {{.name = "Amber Lens", .quantity = 1, .sparks = 120}}}),
      seeded_receipt("2b7e55d1", "CREATOR_TIP", "confirmed", "2026-11-28T10:05:00Z"),
      seeded_receipt("1c4d88e2", "ISSUE_PURCHASED", "completed", "2026-11-20T09:00:00Z"),
      seeded_receipt("0a1b2c3d", "ISSUE_PROMOTION", "completed", "2026-11-01T08:00:00Z"),
      seeded_receipt("09f8e7d6", "CATALOG_PURCHASE", "completed", "2026-10-14T19:30:00Z",
                     purchases::Purchase{.game_name = "Hollow Meadow",
                                         .total_sparks = 80,
                                         .items = {{.name = "Starter Seeds", .quantity = 2, .sparks = 80}}}),
  };
  shop.refunds["command-09f8e7d6"] = {
      {.kind = "refund", .status = "processing", .created_at = "2026-12-10T11:00:00Z"}};
  return shop;
}

}  // namespace

const catalog::ItemPage* listing(const Visit& visit) {
  return listing_in(visit.state());
}

// Without a listing no shop is returned, so a caller that gets a pointer may dereference the
// listing of the same visit.
ShopWorld* shop_world(Visit& visit) {
  if (listing(visit) == nullptr) return nullptr;
  return &visit.world().model<ShopWorld>(&seeded);
}

bool shop_hands_out(World::Turn& world, const std::string& path) {
  const catalog::ItemPage* page = listing_in(world.state(SHOP_DATA));
  if (page == nullptr) return false;
  return std::ranges::any_of(page->items, [&](const catalog::StoreItem& item) { return item.image == path; });
}

const catalog::StoreItem* item_named(const catalog::ItemPage& listing, std::string_view item_id) {
  const auto found = std::ranges::find_if(
      listing.items, [&](const catalog::StoreItem& item) { return item.item_id == item_id; });
  return found == listing.items.end() ? nullptr : &*found;
}

// The game is taken from the first item in the contents. The result is empty when the bundle has
// no contents or that item is not listed.
std::string game_of(const catalog::ItemPage& listing, const catalog::StoreBundle& bundle) {
  if (bundle.contents.empty()) return {};
  const catalog::StoreItem* item = item_named(listing, bundle.contents.front().item_id);
  return item != nullptr ? item->game_id : std::string{};
}

bool owns(const ShopWorld& shop, const std::string& game_id, std::string_view item_id) {
  const auto game = shop.owned.find(game_id);
  return game != shop.owned.end() && std::ranges::find(game->second, item_id) != game->second.end();
}

// Scales the bundle's price to the items not yet owned. Take a bundle at 150 with items of 120 and
// 80: owning the first leaves 80 of 200, so the price is 150 * 80 / 200 = 60 and the saving (80 -
// 60) * 100 / 80 = 25 percent. Divisions round down, and multiplying first keeps the fraction from
// becoming 0.
auth::items::BundlePrice personal_price(const ShopWorld& shop, const catalog::ItemPage& listing,
                                        const std::string& player_id, const catalog::StoreBundle& bundle) {
  const std::string game_id = game_of(listing, bundle);
  auth::items::BundlePrice price{
      .player_id = player_id, .game_id = game_id, .key = bundle.key, .version = bundle.version};
  std::uint64_t all_items = 0;
  for (const catalog::BundleContent& line : bundle.contents) {
    const catalog::StoreItem* item = item_named(listing, line.item_id);
    const std::uint64_t line_sparks = (item != nullptr ? item->sparks : 0) * line.quantity;
    all_items += line_sparks;
    if (owns(shop, game_id, line.item_id)) {
      price.owned_item_ids.push_back(line.item_id);
    } else {
      price.items_sparks += line_sparks;
    }
  }
  // The bundle's discount holds on the items still to buy.
  price.price_sparks = all_items == 0 ? bundle.sparks : bundle.sparks * price.items_sparks / all_items;
  // The first test avoids a division by zero when nothing is left to buy; the second keeps the
  // unsigned subtraction from wrapping when the bundle costs as much as its items or more.
  price.save_percent = price.items_sparks == 0 || price.price_sparks >= price.items_sparks
                           ? 0
                           : (price.items_sparks - price.price_sparks) * 100 / price.items_sparks;
  price.purchasable = price.items_sparks > 0;
  return price;
}

std::optional<sparks_shop::Balance> wallet_balance(World::Turn& world) {
  const protocol::Response* state = world.state(COMMERCE_DATA);
  const auto* wallet = state != nullptr ? std::get_if<commerce::response::Sparks>(state) : nullptr;
  return wallet != nullptr ? wallet->snapshot.balance : std::nullopt;
}

bool pay_from_wallet(World::Turn& world, std::uint64_t sparks) {
  const protocol::Response* state = world.state(COMMERCE_DATA);
  const auto* wallet = state != nullptr ? std::get_if<commerce::response::Sparks>(state) : nullptr;
  // All refusals come before any change, so false means the wallet is as it was. The test against
  // the amount also keeps the subtraction below from wrapping.
  if (wallet == nullptr || !wallet->snapshot.balance || wallet->snapshot.balance->amount < sparks)
    return false;
  // The state is read through a const pointer, so the new amount is made in a copy and takes
  // effect with world.change.
  commerce::response::Sparks next = *wallet;
  next.snapshot.balance->amount -= sparks;
  next.snapshot.balance->revision += 1;
  world.change(COMMERCE_DATA, std::move(next));
  return true;
}

}  // namespace orlume::stand_in::domains
