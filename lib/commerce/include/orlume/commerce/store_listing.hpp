/*
 * Holds plain value types and, beside each, a describe function that ties its members to JSON
 * names. Reading a page goes from ItemPage down through its items and bundles to the contents of
 * each bundle, and one bad entry fails the whole page. The order of members in a description is
 * also the order of writing, and it decides which missing member an error names first. Unknown
 * members are skipped, so they are lost when a record is written again.
 */
#pragma once
// What the shop offers: store items and bundles priced in sparks, and one page of them. The
// application reads them from the daemon's replies and writes them on to the page unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

struct StoreItem {
  std::string item_id;
  std::string game_id;
  std::optional<std::string> game_title{};
  std::string name;
  std::string description;
  // Required, so an item without a price is refused and the 0 here does not stand in for it.
  std::uint64_t sparks = 0;
  std::optional<std::string> image{};     // an artwork path
  std::optional<std::string> offer_id{};  // without one the item cannot be bought alone
  // Optional here but required in StoreBundle. When absent or null on reading, it is written as
  // null.
  std::optional<std::uint64_t> list_sparks{};
  std::optional<std::string> sale_ends_at{};
};

// The tag argument brings in this namespace for argument-dependent lookup, so an unqualified call
// finds the overload. It has to stay in the namespace of the type it describes.
constexpr auto describe(json::tag<StoreItem>) {
  using I = StoreItem;
  return json::record<I>(
      "StoreItem", json::lenient, json::member("itemId", &I::item_id), json::member("gameId", &I::game_id),
      json::member("gameTitle", &I::game_title, json::absent_as_null), json::member("name", &I::name),
      json::member("description", &I::description), json::member("sparks", &I::sparks),
      json::member("image", &I::image, json::absent_as_null),
      json::member("offerId", &I::offer_id, json::absent_as_null),
      json::member("listSparks", &I::list_sparks, json::absent_as_null),
      json::member("saleEndsAt", &I::sale_ends_at, json::absent_as_null));
}

// An entry inside a bundle. It carries no price or offer of its own, as the price stands on the
// bundle.
struct BundleContent {
  std::string item_id;
  std::string name;
  std::uint64_t quantity = 0;
  std::optional<std::string> image{};
};

constexpr auto describe(json::tag<BundleContent>) {
  using C = BundleContent;
  return json::record<C>("BundleContent", json::lenient, json::member("itemId", &C::item_id),
                         json::member("name", &C::name), json::member("quantity", &C::quantity),
                         json::member("image", &C::image, json::absent_as_null));
}

struct StoreBundle {
  std::string key;
  // A JSON number is refused: "3" reads, 3 does not.
  std::string version;  // a text, never a number
  std::string name;
  std::string description;
  std::vector<BundleContent> contents;
  std::uint64_t sparks = 0;
  // Has no absent rule in the description below, so a bundle without it is refused even when
  // nothing is reduced.
  std::uint64_t list_sparks = 0;
  std::optional<std::string> sale_ends_at{};
  std::optional<std::string> available_until{};
};

constexpr auto describe(json::tag<StoreBundle>) {
  using B = StoreBundle;
  return json::record<B>("StoreBundle", json::lenient, json::member("key", &B::key),
                         json::member("version", &B::version), json::member("name", &B::name),
                         json::member("description", &B::description), json::member("contents", &B::contents),
                         json::member("sparks", &B::sparks), json::member("listSparks", &B::list_sparks),
                         json::member("saleEndsAt", &B::sale_ends_at, json::absent_as_null),
                         json::member("availableUntil", &B::available_until, json::absent_as_null));
}

struct ItemPage {
  std::vector<StoreItem> items;
  std::optional<std::string> next_cursor{};
  std::vector<StoreBundle> bundles{};  // absent reads as none; null is refused
};

constexpr auto describe(json::tag<ItemPage>) {
  // An absent nextCursor is written as null, while absent bundles are written as an empty list.
  return json::record<ItemPage>("ItemPage", json::lenient, json::member("items", &ItemPage::items),
                                json::member("nextCursor", &ItemPage::next_cursor, json::absent_as_null),
                                json::member("bundles", &ItemPage::bundles, json::defaulted));
}

}  // namespace orlume::catalog
