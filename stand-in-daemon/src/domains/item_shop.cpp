// The item shop: pages of the store listing, a bundle's price for the player, the items the player
// owns, and buying with sparks. A purchase is one request at a time: a review makes a quote awaiting
// approval, accepting it makes it pending when the wallet holds enough, and the next read pays from
// the wallet, hands the items over and writes the receipt. Declining ends a waiting quote; finishing
// clears a settled one.

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "../replies.hpp"
#include "domains.hpp"
#include "item_shop_world.hpp"
#include "orlume/commerce/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace items = orlume::auth::items;
using checkout::CheckoutState;

// Both the page length and the step between cursor offsets, so a cursor can stand at 6, 12, 18 and
// so on, below the number of items the filter leaves.
constexpr std::size_t ITEMS_PAGE = 6;
// One fixed time for the quote's receipt and the ledger entry, so the two records of a purchase
// agree.
constexpr std::string_view PURCHASED_AT = "2026-12-16T12:00:00Z";

protocol::Response item_rejected(items::Problem problem) {
  return commerce::response::ItemPurchaseRejected{protocol::VERSION, problem};
}
protocol::Response item_sign_in_required() {
  return item_rejected(items::Problem::sign_in_required);
}

// ---- the listing ----

std::string listing_cursor(const std::optional<std::string>& game, std::size_t offset) {
  // The filter is part of the cursor, so one made for a single game is not accepted for another:
  // the second page of game_001 is "shop/game_001/6", that of the whole shop "shop/all/6".
  return "shop/" + game.value_or("all") + "/" + std::to_string(offset);
}

Reply store_items(const commerce::command::StoreItems& asked, Visit& visit) {
  const catalog::ItemPage* all = listing(visit);
  if (all == nullptr) return answer(rejected(protocol::Problem::catalog_unavailable));
  std::vector<catalog::StoreItem> offered;
  for (const catalog::StoreItem& item : all->items) {
    if (!asked.game || item.game_id == *asked.game) offered.push_back(item);
  }
  std::size_t offset = 0;
  if (asked.cursor) {
    // Only the cursors handed out are served.
    for (offset = ITEMS_PAGE; offset < offered.size() && listing_cursor(asked.game, offset) != *asked.cursor;)
      offset += ITEMS_PAGE;
    // With 14 items left by the filter the loop tries 6 and 12; a cursor matching neither runs it
    // to 18 and is refused here. A filter that leaves nothing refuses any cursor, while a request
    // without one gets an empty page.
    if (offset >= offered.size()) return answer(rejected(protocol::Problem::invalid_request));
  }
  catalog::ItemPage page;
  const std::size_t end = std::min(offered.size(), offset + ITEMS_PAGE);
  page.items.assign(offered.begin() + static_cast<std::ptrdiff_t>(offset),
                    offered.begin() + static_cast<std::ptrdiff_t>(end));
  // Set only while items remain. With exactly 12 items the second page ends at 12 and gets no
  // cursor, in step with the loop above, which would refuse 12.
  if (end < offered.size()) page.next_cursor = listing_cursor(asked.game, end);
  // A game's bundles come with its first page; the whole shop shows none.
  if (asked.game && offset == 0) {
    for (const catalog::StoreBundle& bundle : all->bundles) {
      if (game_of(*all, bundle) == *asked.game) page.bundles.push_back(bundle);
    }
  }
  return answer(commerce::response::StoreItems{protocol::VERSION, std::move(page)});
}

// Matches the key together with the game worked out from the bundle's contents. The pointer leads
// into the listing passed in and must not outlive it; null means that game has no such bundle.
const catalog::StoreBundle* bundle_named(const catalog::ItemPage& listing, const std::string& game_id,
                                         const std::string& key) {
  const auto found = std::ranges::find_if(listing.bundles, [&](const catalog::StoreBundle& bundle) {
    return bundle.key == key && game_of(listing, bundle) == game_id;
  });
  return found == listing.bundles.end() ? nullptr : &*found;
}

Reply bundle_price(const commerce::command::BundlePrice& asked, Visit& visit) {
  ShopWorld* shop = shop_world(visit);
  if (shop == nullptr) return answer(item_rejected(items::Problem::unavailable));
  const catalog::StoreBundle* bundle = bundle_named(*listing(visit), asked.game_id, asked.key);
  if (bundle == nullptr) return answer(item_rejected(items::Problem::item_changed));
  return answer(commerce::response::BundlePrice{
      protocol::VERSION, personal_price(*shop, *listing(visit), asked.player_id, *bundle)});
}

Reply owned_items(const commerce::command::OwnedItems& asked, Visit& visit) {
  ShopWorld* shop = shop_world(visit);
  if (shop == nullptr) return answer(item_rejected(items::Problem::unavailable));
  items::OwnedItems owned{.player_id = asked.player_id, .game_id = asked.game_id};
  // Looks up with find, since operator[] would add an empty entry for a game the player owns
  // nothing in. Such a game answers with an empty list.
  if (const auto game = shop->owned.find(asked.game_id); game != shop->owned.end())
    owned.item_ids = game->second;
  return answer(commerce::response::OwnedItems{protocol::VERSION, std::move(owned)});
}

// ---- buying ----

struct Asking {
  ShopWorld& shop;
  const catalog::ItemPage& listing;
  World::Turn& world;
};

// A manual review counts as unsettled, like a pending payment, so it blocks both a new quote and
// Finish. A waiting quote is unsettled too, which is why open_quote has to let it through by name.
bool settled(CheckoutState state) {
  return state != CheckoutState::awaiting_approval && state != CheckoutState::pending &&
         state != CheckoutState::manual_review;
}

// A new quote awaiting approval, replacing a settled or waiting one; a pending one stays.
std::optional<items::Problem> open_quote(Asking& at, items::Saved saved, std::string game_name,
                                         std::vector<checkout::QuotedCheckoutLine> lines,
                                         std::uint64_t total) {
  items::Snapshot& state = at.shop.purchase;
  if (state.purchase && !settled(state.purchase->state) &&
      state.purchase->state != CheckoutState::awaiting_approval)
    return items::Problem::purchase_pending;
  // The counter is read again by complete, so the receipt shares the request's number. The id goes
  // into saved first because the quote copies it from there, and saved is moved away further down.
  saved.request_id = "item-request-" + std::to_string(++at.shop.requests);
  state.purchase = checkout::CheckoutQuote{.request_id = saved.request_id,
                                           .game_id = saved.game_id,
                                           .game_name = std::move(game_name),
                                           .version = 1,
                                           .state = CheckoutState::awaiting_approval,
                                           .expires_at = "2026-12-31T23:59:59Z",
                                           .lines = std::move(lines),
                                           .total_sparks = total};
  state.saved = std::move(saved);
  // Clears what an earlier bundle quote left; otherwise a single item bought next would carry that
  // bundle's name in its ledger entry. This is why review_bundle fills the field in after
  // open_quote returns.
  state.bundle.reset();
  return std::nullopt;
}

checkout::QuotedCheckoutLine line_of(const catalog::StoreItem& item, std::uint64_t quantity) {
  return {.offer_id = item.offer_id.value_or(""),
          .item_id = item.item_id,
          .name = item.name,
          .quantity = quantity,
          .unit_sparks = item.sparks,
          .line_sparks = item.sparks * quantity};
}

// The checks go from the listing to the player: offer gone, price changed, item owned, and last
// the pending check in open_quote. A refusal at any of them leaves the current quote untouched.
std::optional<items::Problem> review(Asking& at, const items::Review& asked) {
  const auto found = std::ranges::find_if(at.listing.items, [&](const catalog::StoreItem& item) {
    return item.game_id == asked.game_id && item.offer_id == asked.offer_id;
  });
  if (found == at.listing.items.end()) return items::Problem::item_changed;
  if (asked.expected_sparks && *asked.expected_sparks != found->sparks) return items::Problem::price_changed;
  if (owns(at.shop, found->game_id, found->item_id)) return items::Problem::already_owned;
  return open_quote(
      at, {.game_id = asked.game_id, .offer_id = asked.offer_id, .expected_sparks = asked.expected_sparks},
      found->game_title.value_or(""), {line_of(*found, 1)}, found->sparks);
}

std::optional<items::Problem> review_bundle(Asking& at, const items::ReviewBundle& asked) {
  const catalog::StoreBundle* bundle = bundle_named(at.listing, asked.game_id, asked.key);
  if (bundle == nullptr || bundle->version != asked.version) return items::Problem::item_changed;
  const items::BundlePrice price = personal_price(at.shop, at.listing, at.shop.purchase.player_id, *bundle);
  // Comes before the price check: with everything owned the personal price can be 0, and the
  // comparison would then report a changed price instead of ownership.
  if (!price.purchasable) return items::Problem::already_owned;
  if (price.price_sparks != asked.expected_sparks) return items::Problem::price_changed;
  std::vector<checkout::QuotedCheckoutLine> lines;
  std::string game_name;
  for (const catalog::BundleContent& content : bundle->contents) {
    const catalog::StoreItem* item = item_named(at.listing, content.item_id);
    // Leaves out what the personal price does not charge for: owned items, and unlisted ones,
    // which count as 0 there. The lines keep their full prices, so they can add up to more than
    // the total, such as lines of 80 under a total of 60.
    if (item == nullptr || owns(at.shop, asked.game_id, content.item_id)) continue;
    game_name = item->game_title.value_or("");
    lines.push_back(line_of(*item, content.quantity));
  }
  if (auto refused = open_quote(at,
                                {.game_id = asked.game_id,
                                 .expected_sparks = asked.expected_sparks,
                                 .bundle = items::BundleSelection{bundle->key, bundle->version}},
                                game_name, std::move(lines), price.price_sparks))
    return refused;
  at.shop.purchase.bundle = items::QuotedBundle{.key = bundle->key,
                                                .version = bundle->version,
                                                .name = bundle->name,
                                                .items_sparks = price.items_sparks,
                                                .save_percent = price.save_percent,
                                                .owned_item_ids = price.owned_item_ids};
  return std::nullopt;
}

// The quote the action names, when it is the one under way.
checkout::CheckoutQuote* quote_named(Asking& at, const std::string& request_id) {
  auto& quote = at.shop.purchase.purchase;
  // A stale or unknown id gives null. The pointer leads into the snapshot's optional, so it must
  // not be used once the purchase is reset.
  return quote && quote->request_id == request_id ? &*quote : nullptr;
}

// Pays for a pending quote: the sparks leave the wallet, the items join the owned ones, and the
// ledger gains its receipt.
void complete(Asking& at, checkout::CheckoutQuote& quote) {
  // Payment comes first because a refusal leaves the wallet unchanged and nothing has been handed
  // over yet. The balance is checked again here, since accept looked at it in an earlier request
  // and held nothing back.
  if (!pay_from_wallet(at.world, quote.total_sparks)) {
    quote.state = CheckoutState::rejected;
    quote.error_code = "insufficient_funds";
    return;
  }
  // Still this quote's number, because open_quote counts up only when it opens a quote and refuses
  // while one is pending. The request item-request-4 yields receipt-item-4 and command-item-4.
  const std::string number = std::to_string(at.shop.requests);
  auth::purchases::Purchase bought{.game_name = quote.game_name, .total_sparks = quote.total_sparks};
  checkout::CheckoutReceiptItem delivered{.offer_id = quote.lines.empty() ? "" : quote.lines.front().offer_id,
                                          .owned_item_ids = {}};
  for (const auto& line : quote.lines) {
    // An id joins once per line whatever the quantity, which is kept in the purchase record
    // instead. The first purchase in a game creates its entry here.
    at.shop.owned[quote.game_id].push_back(line.item_id);
    delivered.owned_item_ids.push_back(line.item_id);
    bought.items.push_back({.name = line.name,
                            .quantity = static_cast<std::uint32_t>(line.quantity),
                            .sparks = line.line_sparks});
  }
  if (const auto& bundle = at.shop.purchase.bundle)
    bought.bundle =
        auth::purchases::PurchaseBundle{.name = bundle->name, .items_sparks = bundle->items_sparks};
  quote.state = CheckoutState::purchased;
  quote.receipt = checkout::CheckoutHttpReceipt{.receipt_id = "receipt-item-" + number,
                                                .completed_at = std::string(PURCHASED_AT),
                                                .total_sparks = quote.total_sparks,
                                                .items = {std::move(delivered)}};
  // Goes to the front, which keeps the ledger newest first like the seeded one.
  at.shop.ledger.insert(at.shop.ledger.begin(), {.receipt_id = "receipt-item-" + number,
                                                 .command_id = "command-item-" + number,
                                                 .operation = "CATALOG_PURCHASE",
                                                 .status = "completed",
                                                 .created_at = std::string(PURCHASED_AT),
                                                 .purchase = std::move(bought)});
}

// Moves no sparks. A short or missing balance is not returned as a problem but settles the quote
// as rejected, which the player then reads in the state. A balance equal to the total is enough,
// so 120 sparks cover a total of 120.
std::optional<items::Problem> accept(Asking& at, const items::Accept& asked) {
  checkout::CheckoutQuote* quote = quote_named(at, asked.request_id);
  if (quote == nullptr || quote->state != CheckoutState::awaiting_approval)
    return items::Problem::invalid_request;
  if (quote->version != asked.version) return items::Problem::price_changed;
  const auto balance = wallet_balance(at.world);
  if (!balance || balance->amount < quote->total_sparks) {
    quote->state = CheckoutState::rejected;
    quote->error_code = "insufficient_funds";
  } else {
    quote->state = CheckoutState::pending;
  }
  return std::nullopt;
}

// One call takes one step, so the answer to Accept still shows the quote pending and the payment
// waits for a later request. An empty result means that the step was taken or that there was
// nothing to do.
std::optional<items::Problem> act_on_item_purchase(Asking& at, const items::Action& action) {
  items::Snapshot& state = at.shop.purchase;
  if (const auto* asked = std::get_if<items::Review>(&action)) return review(at, *asked);
  if (const auto* asked = std::get_if<items::ReviewBundle>(&action)) return review_bundle(at, *asked);
  if (const auto* asked = std::get_if<items::Accept>(&action)) return accept(at, *asked);
  if (const auto* asked = std::get_if<items::Decline>(&action)) {
    checkout::CheckoutQuote* quote = quote_named(at, asked->request_id);
    if (quote == nullptr || quote->state != CheckoutState::awaiting_approval)
      return items::Problem::invalid_request;
    quote->state = CheckoutState::declined;
  } else if (const auto* asked = std::get_if<items::Finish>(&action)) {
    checkout::CheckoutQuote* quote = quote_named(at, asked->request_id);
    if (quote == nullptr) return items::Problem::invalid_request;
    // Clearing a pending quote would drop the purchase before complete could pay for it, so just
    // settled ones may go.
    if (!settled(quote->state)) return items::Problem::purchase_pending;
    state.saved.reset();
    state.purchase.reset();
    state.bundle.reset();
  } else if (state.purchase && state.purchase->state == CheckoutState::pending) {
    // Reached by an action that is none of the five above. The quote leaves this step purchased or
    // rejected, so repeating the read does not pay twice.
    complete(at, *state.purchase);
  }
  return std::nullopt;
}

Reply item_purchase(const commerce::command::ItemPurchase& asked, Visit& visit) {
  ShopWorld* shop = shop_world(visit);
  if (shop == nullptr) return answer(item_rejected(items::Problem::unavailable));
  // Set before the action runs because review_bundle prices for the player named in the snapshot.
  // The old problem is cleared too, or a later successful answer would repeat it.
  shop->purchase.player_id = asked.player_id;
  shop->purchase.problem.reset();
  Asking at{*shop, *listing(visit), visit.world()};
  if (auto problem = act_on_item_purchase(at, asked.action)) {
    // A request that cannot go on is refused; the others answer the state with their problem.
    if (*problem == items::Problem::invalid_request) return answer(item_rejected(*problem));
    shop->purchase.problem = *problem;
  }
  // The balance goes into a copy, so the stored snapshot does not keep it. It is read after the
  // action, so a payment made in this request already shows.
  items::Snapshot snapshot = shop->purchase;
  snapshot.balance = wallet_balance(visit.world());
  return answer(commerce::response::ItemPurchase{protocol::VERSION, std::move(snapshot)});
}

}  // namespace

// The table is static, so the span stays valid after the return. The listing is the one row
// without a sign-in answer, as its handler uses no player id.
std::span<const Row> item_shop_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::StoreItems, &store_items>(SHOP_DATA),
      row<protocol::Command::BundlePrice, &bundle_price>(SHOP_DATA, &item_sign_in_required),
      row<protocol::Command::OwnedItems, &owned_items>(SHOP_DATA, &item_sign_in_required),
      row<protocol::Command::ItemPurchase, &item_purchase>(SHOP_DATA, &item_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
