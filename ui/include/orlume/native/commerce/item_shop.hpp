#pragma once
// The item shop and the purchase history: store listings, buying items and bundles with sparks, a
// bundle's price for the player, the items the player owns, and the player's receipts and refunds.
// Each relays the page's arguments to the daemon as one control request and answers the record the
// daemon returns, or its problem code ("unavailable" for every failure the daemon did not name);
// the store listings answer one fixed sentence instead.

#include <optional>
#include <string>

#include "orlume/commerce/items.hpp"
#include "orlume/commerce/purchases.hpp"
#include "orlume/commerce/store_listing.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/request.hpp"

namespace orlume::native::commerce {

using daemon::PageError;

async::awaitable<Result<orlume::catalog::ItemPage, PageError>> desktop_store_items(
    std::optional<std::string> cursor, std::optional<std::string> game, std::optional<std::string> player_id);

async::awaitable<Result<orlume::auth::items::Snapshot, PageError>> desktop_item_purchase(
    std::string player_id, orlume::auth::items::Action action);

async::awaitable<Result<orlume::auth::items::BundlePrice, PageError>> desktop_bundle_price(
    std::string player_id, std::string game_id, std::string key);

async::awaitable<Result<orlume::auth::items::OwnedItems, PageError>> desktop_owned_items(
    std::string player_id, std::string game_id);

async::awaitable<Result<orlume::auth::purchases::Reply, PageError>> desktop_purchases(
    std::string player_id, orlume::auth::purchases::Action action);

}  // namespace orlume::native::commerce
