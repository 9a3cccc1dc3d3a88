#pragma once
// The passport: the stamps a player owns, a page at a time, each with a reference to its artwork
// that only the daemon can turn into an image. The application keeps none of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::passport {

// Opaque to the application: handed back to the daemon unchanged to fetch the image.
struct Artwork {
  std::string url;
  std::string digest;
};

struct Item {
  std::string owned_item_id;
  std::string definition_id;
  std::string name;
  std::string obtained_at;  // carried as text, never parsed
  std::optional<Artwork> artwork{};
  bool removed = false;
};

struct Page {
  std::string player_id;
  std::vector<Item> items;
  std::optional<std::string> next_cursor{};
};

enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  forbidden
};

constexpr auto describe(json::tag<Artwork>) {
  return json::record<Artwork>("auth::passport::Artwork", json::lenient, json::member("url", &Artwork::url),
                               json::member("digest", &Artwork::digest));
}
constexpr auto describe(json::tag<Item>) {
  return json::record<Item>(
      "auth::passport::Item", json::lenient, json::member("ownedItemId", &Item::owned_item_id),
      json::member("definitionId", &Item::definition_id), json::member("name", &Item::name),
      json::member("obtainedAt", &Item::obtained_at),
      json::member("artwork", &Item::artwork, json::absent_as_null), json::member("removed", &Item::removed));
}
constexpr auto describe(json::tag<Page>) {
  return json::record<Page>("auth::passport::Page", json::lenient, json::member("playerId", &Page::player_id),
                            json::member("items", &Page::items),
                            json::member("nextCursor", &Page::next_cursor, json::absent_as_null));
}
constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "auth::passport::Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(forbidden, "forbidden"));
}

}  // namespace orlume::auth::passport
