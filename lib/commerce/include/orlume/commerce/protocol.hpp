/*
 * Binds the store's commands and replies to their names on the control protocol. Each command
 * struct has a static wire constant with name, body cap and deadline beside its payload; a reply's
 * wire constant has only the name, and its payload comes with a version number. Apart from the
 * checkout watch, a command and its normal reply share both the type name and the wire name, and
 * the two namespaces keep the types apart. Rejections are ProblemReply aliases with their own
 * "_rejected" names and the domain's Problem enum. The envelope's members are in snake_case, while
 * the item, sparks and purchase payloads inside use camelCase.
 */
#pragma once
// Store purchases and currency: sparks, game and item purchases, bundle prices, owned and store
// items, purchase history and the game checkout with its watch.
// The domain's kinds of the control protocol; the sparks wallet, game sales, game checkout, store
// items, item purchases and purchase history are typed with their records, the other payloads stay
// JSON values until the domain describes them. Adding a kind, or typing a payload:
// orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "orlume/commerce/game_checkout.hpp"
#include "orlume/commerce/game_sales.hpp"
#include "orlume/commerce/items.hpp"
#include "orlume/commerce/purchases.hpp"
#include "orlume/commerce/sparks.hpp"
#include "orlume/commerce/store_listing.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::commerce {

namespace command {

struct Sparks {
  // wire belongs to the type and is not listed in describe, so it never appears in the JSON body.
  // The commands here share the cap of 4'096; the deadline is 60 seconds except for store_items
  // and game_checkout_watch.
  static constexpr protocol::CommandKind wire{
      .name = "sparks", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  auth::sparks::Action action;
};

constexpr auto describe(json::tag<Sparks>) {
  // The action is an object of its own under "action", with its tag inside: buying pack "k1" for
  // player "p1" gives {"player_id":"p1","action":{"kind":"buy","packId":"k1"}}.
  return json::record<Sparks>("Sparks", json::strict, json::member("player_id", &Sparks::player_id),
                              json::member("action", &Sparks::action));
}

struct GamePurchase {
  static constexpr protocol::CommandKind wire{
      .name = "game_purchase", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  // The game stands beside the action here, whereas ItemPurchase leaves it to the review kinds
  // inside its action.
  std::string game_id;
  auth::game_sales::Action action;
};

constexpr auto describe(json::tag<GamePurchase>) {
  return json::record<GamePurchase>(
      "GamePurchase", json::strict, json::member("player_id", &GamePurchase::player_id),
      json::member("game_id", &GamePurchase::game_id), json::member("action", &GamePurchase::action));
}

struct ItemPurchase {
  static constexpr protocol::CommandKind wire{
      .name = "item_purchase", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  // Holds the game id only for the two review kinds; accept, decline and finish name the request
  // instead, which is why the command has no game_id of its own.
  auth::items::Action action;
};

constexpr auto describe(json::tag<ItemPurchase>) {
  return json::record<ItemPurchase>("ItemPurchase", json::strict,
                                    json::member("player_id", &ItemPurchase::player_id),
                                    json::member("action", &ItemPurchase::action));
}

// Asks by key alone, without a version. The reply's price brings the current version text, which a
// later ReviewBundle has to send along with the key.
struct BundlePrice {
  static constexpr protocol::CommandKind wire{
      .name = "bundle_price", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string game_id;
  std::string key;
};

constexpr auto describe(json::tag<BundlePrice>) {
  // Strict like the other commands: an unknown member fails the read, so sender and receiver have
  // to agree on the member names.
  return json::record<BundlePrice>(
      "BundlePrice", json::strict, json::member("player_id", &BundlePrice::player_id),
      json::member("game_id", &BundlePrice::game_id), json::member("key", &BundlePrice::key));
}

// There is no cursor in this command or in its reply, so the owned items of one game come as a
// single list.
struct OwnedItems {
  static constexpr protocol::CommandKind wire{
      .name = "owned_items", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string game_id;
};

constexpr auto describe(json::tag<OwnedItems>) {
  return json::record<OwnedItems>("OwnedItems", json::strict,
                                  json::member("player_id", &OwnedItems::player_id),
                                  json::member("game_id", &OwnedItems::game_id));
}

// The player is optional here, unlike in the commands that act on a purchase, so the listing can
// be asked for without one.
struct StoreItems {
  // Gets 12 seconds where the purchase commands get 60, so a caller sees a slow listing fail much
  // earlier.
  static constexpr protocol::CommandKind wire{
      .name = "store_items", .body_cap = 4'096, .deadline = std::chrono::seconds{12}};
  std::optional<std::string> cursor{};
  std::optional<std::string> game{};
  std::optional<std::string> player_id{};
};

constexpr auto describe(json::tag<StoreItems>) {
  // The three optionals are not written alike: an empty cursor becomes null, while an empty game
  // or player_id is left out. A command with nothing set is therefore {"cursor":null}.
  return json::record<StoreItems>(
      "StoreItems", json::strict, json::member("cursor", &StoreItems::cursor, json::absent_as_null),
      json::member("game", &StoreItems::game, json::left_out_when_absent),
      json::member("player_id", &StoreItems::player_id, json::left_out_when_absent));
}

// One command serves both the history and the refund state; the action's kind, "page" or "refund",
// decides which, and the reply uses the same two texts.
struct Purchases {
  static constexpr protocol::CommandKind wire{
      .name = "purchases", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  auth::purchases::Action action;
};

constexpr auto describe(json::tag<Purchases>) {
  return json::record<Purchases>("Purchases", json::strict, json::member("player_id", &Purchases::player_id),
                                 json::member("action", &Purchases::action));
}

// Has no members, so the command's name says everything. Its deadline of 2 seconds is the shortest
// of the commands here.
struct GameCheckoutWatch {
  static constexpr protocol::CommandKind wire{
      .name = "game_checkout_watch", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

struct GameCheckout {
  static constexpr protocol::CommandKind wire{
      .name = "game_checkout", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  // The steps of the game checkout are told apart by this action, so they all share one wire name,
  // cap and deadline.
  auth::game_checkout::Action action;
};

constexpr auto describe(json::tag<GameCheckout>) {
  return json::record<GameCheckout>("GameCheckout", json::strict,
                                    json::member("player_id", &GameCheckout::player_id),
                                    json::member("action", &GameCheckout::action));
}

}  // namespace command

namespace response {

struct GamePurchase {
  // A reply kind has no cap or deadline of its own; those are set on the command with the same
  // name.
  static constexpr protocol::ReplyKind wire{.name = "game_purchase"};
  std::uint32_t version = 0;
  auth::game_sales::Snapshot snapshot;
  // Stands beside the snapshot and not in it, and is null in the JSON when there is no payment
  // page to open.
  std::optional<std::string> checkout_url{};
  std::uint64_t account_revision = 0;
};

constexpr auto describe(json::tag<GamePurchase>) {
  return json::record<GamePurchase>(
      "GamePurchase", json::strict, json::member("version", &GamePurchase::version),
      json::member("snapshot", &GamePurchase::snapshot),
      json::member("checkout_url", &GamePurchase::checkout_url, json::absent_as_null),
      json::member("account_revision", &GamePurchase::account_revision));
}

using GamePurchaseRejected =
    protocol::ProblemReply<"game_purchase_rejected", "GamePurchaseRejected", auth::game_sales::Problem>;

struct ItemPurchase {
  static constexpr protocol::ReplyKind wire{.name = "item_purchase"};
  std::uint32_t version = 0;
  auth::items::Snapshot snapshot;
};

constexpr auto describe(json::tag<ItemPurchase>) {
  // The envelope is strict but the snapshot inside is lenient: an unknown member beside "snapshot"
  // is refused, while one within the snapshot's own level is let through.
  return json::record<ItemPurchase>("ItemPurchase", json::strict,
                                    json::member("version", &ItemPurchase::version),
                                    json::member("snapshot", &ItemPurchase::snapshot));
}

using ItemPurchaseRejected =
    protocol::ProblemReply<"item_purchase_rejected", "ItemPurchaseRejected", auth::items::Problem>;

struct BundlePrice {
  static constexpr protocol::ReplyKind wire{.name = "bundle_price"};
  // Not to be confused with price.version: this is the reply's number, the other is the bundle's
  // version text.
  std::uint32_t version = 0;
  // The qualification is needed, because a bare BundlePrice inside this struct would name the
  // struct itself.
  auth::items::BundlePrice price;
};

constexpr auto describe(json::tag<BundlePrice>) {
  return json::record<BundlePrice>("BundlePrice", json::strict,
                                   json::member("version", &BundlePrice::version),
                                   json::member("price", &BundlePrice::price));
}

struct OwnedItems {
  static constexpr protocol::ReplyKind wire{.name = "owned_items"};
  std::uint32_t version = 0;
  auth::items::OwnedItems owned;
};

constexpr auto describe(json::tag<OwnedItems>) {
  // The list is two levels down: player "p1" without items in game "g1" gives
  // {"version":1,"owned":{"playerId":"p1","gameId":"g1","itemIds":[]}} for version 1.
  return json::record<OwnedItems>("OwnedItems", json::strict, json::member("version", &OwnedItems::version),
                                  json::member("owned", &OwnedItems::owned));
}

struct Sparks {
  static constexpr protocol::ReplyKind wire{.name = "sparks"};
  std::uint32_t version = 0;
  auth::sparks::Snapshot snapshot;
  // The address of the reply itself, which is the one the payment view opens. The order inside
  // snapshot.checkout can hold a checkout_url too, but that one is only passed on to the page.
  std::optional<std::string> checkout_url{};
  std::uint64_t account_revision = 0;
};

constexpr auto describe(json::tag<Sparks>) {
  return json::record<Sparks>("Sparks", json::strict, json::member("version", &Sparks::version),
                              json::member("snapshot", &Sparks::snapshot),
                              json::member("checkout_url", &Sparks::checkout_url, json::absent_as_null),
                              json::member("account_revision", &Sparks::account_revision));
}

using SparksRejected = protocol::ProblemReply<"sparks_rejected", "SparksRejected", auth::sparks::Problem>;

struct StoreItems {
  static constexpr protocol::ReplyKind wire{.name = "store_items"};
  std::uint32_t version = 0;
  // The page type belongs to the store listing, so a change to the item records is made there and
  // leaves this envelope alone.
  catalog::ItemPage page;
};

constexpr auto describe(json::tag<StoreItems>) {
  return json::record<StoreItems>("StoreItems", json::strict, json::member("version", &StoreItems::version),
                                  json::member("page", &StoreItems::page));
}

struct Purchases {
  static constexpr protocol::ReplyKind wire{.name = "purchases"};
  std::uint32_t version = 0;
  // A variant, so check which alternative it holds before use: a Page of receipts or the
  // RefundStatus of one purchase.
  auth::purchases::Reply purchases;
};

constexpr auto describe(json::tag<Purchases>) {
  // The "kind" tag sits inside "purchases" and not beside "version", since the variant is a member
  // of its own.
  return json::record<Purchases>("Purchases", json::strict, json::member("version", &Purchases::version),
                                 json::member("purchases", &Purchases::purchases));
}

using PurchasesRejected =
    protocol::ProblemReply<"purchases_rejected", "PurchasesRejected", auth::purchases::Problem>;

struct GameCheckout {
  static constexpr protocol::ReplyKind wire{.name = "game_checkout"};
  std::uint32_t version = 0;
  // The state is written under "checkout", while the sparks, game and item purchase replies use
  // "snapshot".
  auth::game_checkout::Snapshot checkout;
};

constexpr auto describe(json::tag<GameCheckout>) {
  return json::record<GameCheckout>("GameCheckout", json::strict,
                                    json::member("version", &GameCheckout::version),
                                    json::member("checkout", &GameCheckout::checkout));
}

using GameCheckoutRejected =
    protocol::ProblemReply<"game_checkout_rejected", "GameCheckoutRejected", auth::game_checkout::Problem>;

}  // namespace response

}  // namespace orlume::commerce
