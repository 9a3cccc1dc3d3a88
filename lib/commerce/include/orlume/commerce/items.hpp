/*
 * Gives item-shop requests and answers their JSON form by pairing plain structs with constexpr
 * describe overloads, chosen by the json::tag type passed in. What the page sends is gathered in
 * Action, whose "kind" text picks the record; the answers are Snapshot, BundlePrice and
 * OwnedItems. A purchase is opened by a review that names an offer or a bundle, and the later
 * steps refer to it by request id. Requests are strict and the answers lenient, but Saved and
 * BundleSelection stay strict even inside the lenient Snapshot.
 */
#pragma once
// Buying store items and bundles with sparks: what the page asks of the item shop, the item-shop
// state the daemon answers, a bundle's price for one player, the items a player owns in a game, and
// the shop's problem codes. Quotes, balances and ownership are the daemon's; nothing is added up here.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/commerce/checkout_quote.hpp"
#include "orlume/commerce/sparks_shop.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth::items {

// ---- what the page asks ----

struct Read {};
// The price is optional here, unlike in ReviewBundle, so a review without a shown price (nullopt)
// stays distinct from one that expects 0 sparks.
struct Review {
  std::string game_id;
  std::string offer_id;
  std::optional<std::uint64_t> expected_sparks{};  // the price the player was shown
};
// expected_sparks is a plain number, so leaving it unset sends an expected price of 0 and not "no
// price"; fill it from the price on display.
struct ReviewBundle {
  std::string game_id;
  std::string key;
  std::string version;  // the bundle's version, a text
  std::uint64_t expected_sparks = 0;
};
// Carries the quote's version beside the request id, so the acceptance names one state of the
// quote and not just the request.
struct Accept {
  std::string request_id;
  std::uint64_t version = 0;  // the quote's version, a number
};
struct Decline {
  std::string request_id;
};
struct Finish {
  std::string request_id;
};

constexpr auto describe(json::tag<Review>) {
  // With no shown price the member is still written, as null: game "g1" and offer "o1" give gameId
  // "g1", offerId "o1" and expectedSparks null.
  return json::record<Review>("Review", json::strict, json::member("gameId", &Review::game_id),
                              json::member("offerId", &Review::offer_id),
                              json::member("expectedSparks", &Review::expected_sparks, json::absent_as_null));
}
constexpr auto describe(json::tag<ReviewBundle>) {
  using R = ReviewBundle;
  // Strict, so a misspelled or additional member is refused and not skipped; the names here must
  // match the sender's exactly.
  return json::record<R>("ReviewBundle", json::strict, json::member("gameId", &R::game_id),
                         json::member("key", &R::key), json::member("version", &R::version),
                         json::member("expectedSparks", &R::expected_sparks));
}
constexpr auto describe(json::tag<Accept>) {
  return json::record<Accept>("Accept", json::strict, json::member("requestId", &Accept::request_id),
                              json::member("version", &Accept::version));
}
constexpr auto describe(json::tag<Decline>) {
  return json::record<Decline>("Decline", json::strict, json::member("requestId", &Decline::request_id));
}
constexpr auto describe(json::tag<Finish>) {
  return json::record<Finish>("Finish", json::strict, json::member("requestId", &Finish::request_id));
}

// "read" ignores any other member; the other kinds allow only their own.
using Action = std::variant<Read, Review, ReviewBundle, Accept, Decline, Finish>;

constexpr auto describe(json::tag<Action>) {
  // The tag stands beside the record's own members: {"kind":"accept","requestId":"r1","version":3}
  // reads as Accept with version 3. Read has no record of its own, so its kind text is all it
  // needs. A new alternative in Action needs its kind text here too.
  return json::internally_tagged<Action>(
      "Action", "kind", json::Options{}, json::kind<Read>("read"), json::kind<Review>("review"),
      json::kind<ReviewBundle>("review_bundle"), json::kind<Accept>("accept"), json::kind<Decline>("decline"),
      json::kind<Finish>("finish"));
}

// ---- the item-shop state ----

enum class Problem : std::uint8_t {
  // The codes travel as the texts given in describe, so the numeric order does not reach the JSON.
  // The same enum serves Snapshot::problem and the item_purchase_rejected reply, so a code can
  // come with the shop state or in place of it.
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  busy,
  storage_unavailable,
  rate_limited,
  forbidden,
  item_changed,
  price_changed,
  already_owned,
  purchase_pending,
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  // The text is tied to the enumerator here and nowhere else; a new code needs both the enumerator
  // and its named entry.
  return json::enumeration<Problem>(
      "Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(busy, "busy"),
      json::named(storage_unavailable, "storage_unavailable"), json::named(rate_limited, "rate_limited"),
      json::named(forbidden, "forbidden"), json::named(item_changed, "item_changed"),
      json::named(price_changed, "price_changed"), json::named(already_owned, "already_owned"),
      json::named(purchase_pending, "purchase_pending"));
}

// The same key and version pair that ReviewBundle sends, with the version again a text.
struct BundleSelection {
  std::string key;
  std::string version;
};

constexpr auto describe(json::tag<BundleSelection>) {
  return json::record<BundleSelection>("BundleSelection", json::strict,
                                       json::member("key", &BundleSelection::key),
                                       json::member("version", &BundleSelection::version));
}

// The purchase request the daemon holds for the player: an item's offer or a bundle.
struct Saved {
  std::string game_id;
  // The offer and the bundle are separate optionals, so the type does not enforce that just one is
  // set; a reader has to check which of them is there.
  std::optional<std::string> offer_id{};
  std::optional<std::uint64_t> expected_sparks{};
  std::optional<BundleSelection> bundle{};
  // The id that Accept, Decline and Finish send as requestId to act on this purchase.
  std::string request_id{};
};

constexpr auto describe(json::tag<Saved>) {
  // Empty optionals are dropped here and not written as null: a saved bundle without an offer or
  // price writes only gameId, bundle and requestId. As the record is strict, a member added on the
  // daemon's side has to be described here as well.
  return json::record<Saved>(
      "Saved", json::strict, json::member("gameId", &Saved::game_id),
      json::member("offerId", &Saved::offer_id, json::left_out_when_absent),
      json::member("expectedSparks", &Saved::expected_sparks, json::left_out_when_absent),
      json::member("bundle", &Saved::bundle, json::left_out_when_absent),
      json::member("requestId", &Saved::request_id));
}

// The bundle a quote covers; the items the player already owns are left out of the quote.
struct QuotedBundle {
  std::string key;
  std::string version;
  std::string name;
  // Sparks and percent are both whole numbers, so a saving of 12.5 percent cannot be carried.
  std::uint64_t items_sparks = 0;
  std::uint64_t save_percent = 0;
  std::vector<std::string> owned_item_ids;
};

constexpr auto describe(json::tag<QuotedBundle>) {
  using Q = QuotedBundle;
  return json::record<Q>(
      "QuotedBundle", json::lenient, json::member("key", &Q::key), json::member("version", &Q::version),
      json::member("name", &Q::name), json::member("itemsSparks", &Q::items_sparks),
      json::member("savePercent", &Q::save_percent), json::member("ownedItemIds", &Q::owned_item_ids));
}

// Each part except player_id is optional by itself, so a problem can stand beside a balance or a
// saved request, and a set problem does not mean that the rest is empty.
struct Snapshot {
  std::string player_id;
  std::optional<sparks_shop::Balance> balance{};
  std::optional<Saved> saved{};
  std::optional<checkout::CheckoutQuote> purchase{};
  std::optional<QuotedBundle> bundle{};
  std::optional<Problem> problem{};
};

constexpr auto describe(json::tag<Snapshot>) {
  // Unlike in Saved, empty parts are written as null: a snapshot with just a player gives playerId
  // and five nulls.
  return json::record<Snapshot>("Snapshot", json::lenient, json::member("playerId", &Snapshot::player_id),
                                json::member("balance", &Snapshot::balance, json::absent_as_null),
                                json::member("saved", &Snapshot::saved, json::absent_as_null),
                                json::member("purchase", &Snapshot::purchase, json::absent_as_null),
                                json::member("bundle", &Snapshot::bundle, json::absent_as_null),
                                json::member("problem", &Snapshot::problem, json::absent_as_null));
}

// ---- one player's prices and items in one game ----

struct BundlePrice {
  std::string player_id;
  std::string game_id;
  std::string key;
  // Together with game_id, key and price_sparks this supplies the four members of a ReviewBundle.
  std::string version;
  std::uint64_t price_sparks = 0;
  std::uint64_t items_sparks = 0;
  std::uint64_t save_percent = 0;
  std::vector<std::string> owned_item_ids{};
  // False until an answer sets it, so a default-built price does not offer the bundle for sale.
  bool purchasable = false;
};

constexpr auto describe(json::tag<BundlePrice>) {
  using P = BundlePrice;
  return json::record<P>(
      "BundlePrice", json::lenient, json::member("playerId", &P::player_id),
      json::member("gameId", &P::game_id), json::member("key", &P::key), json::member("version", &P::version),
      json::member("priceSparks", &P::price_sparks), json::member("itemsSparks", &P::items_sparks),
      json::member("savePercent", &P::save_percent), json::member("ownedItemIds", &P::owned_item_ids),
      json::member("purchasable", &P::purchasable));
}

struct OwnedItems {
  std::string player_id;
  std::string game_id;
  // An empty list is a full answer: the player owns no items in this game.
  std::vector<std::string> item_ids{};
};

constexpr auto describe(json::tag<OwnedItems>) {
  return json::record<OwnedItems>(
      "OwnedItems", json::lenient, json::member("playerId", &OwnedItems::player_id),
      json::member("gameId", &OwnedItems::game_id), json::member("itemIds", &OwnedItems::item_ids));
}

}  // namespace orlume::auth::items
