#pragma once
// The item shop's demo world: the store listing seeded from shop.json, the items the player owns,
// the one purchase request under way, and the purchase ledger with its refunds. Purchases are paid
// from the sparks wallet's balance.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../table.hpp"
#include "data_files.hpp"
#include "orlume/commerce/items.hpp"
#include "orlume/commerce/purchases.hpp"
#include "orlume/commerce/store_listing.hpp"

namespace orlume::stand_in::domains {

struct ShopWorld {
  std::map<std::string, std::vector<std::string>, std::less<>> owned;  // item ids by game id
  auth::items::Snapshot purchase;                // the request under way; its balance is read from the wallet
  std::vector<auth::purchases::Receipt> ledger;  // newest first
  std::map<std::string, std::vector<auth::purchases::Refund>, std::less<>> refunds;  // by command id
  std::uint64_t requests = 0;
};

// The shop's world, seeded on first use; nullptr when the shop has no listing.
ShopWorld* shop_world(Visit& visit);
// Every item and bundle on sale.
const catalog::ItemPage* listing(const Visit& visit);
// Whether `path` is the artwork of an item the shop lists.
bool shop_hands_out(World::Turn& world, const std::string& path);

const catalog::StoreItem* item_named(const catalog::ItemPage& listing, std::string_view item_id);
// The game a bundle belongs to: its first item's.
std::string game_of(const catalog::ItemPage& listing, const catalog::StoreBundle& bundle);
bool owns(const ShopWorld& shop, const std::string& game_id, std::string_view item_id);

// The bundle's price for the player: its items that the player already owns are left out.
auth::items::BundlePrice personal_price(const ShopWorld& shop, const catalog::ItemPage& listing,
                                        const std::string& player_id, const catalog::StoreBundle& bundle);

// The wallet's balance now, and paying from it; false when it holds too little.
std::optional<sparks_shop::Balance> wallet_balance(World::Turn& world);
bool pay_from_wallet(World::Turn& world, std::uint64_t sparks);

}  // namespace orlume::stand_in::domains
