#pragma once
// One page of the catalogue, and the shelves the page may ask for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/catalog/game.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

struct Page {
  std::vector<Game> items;
  // Opaque; absent on the last page.
  std::optional<std::string> next_cursor{};
};

constexpr auto describe(json::tag<Page>) {
  return json::record<Page>("Page", json::lenient, json::member("items", &Page::items),
                            json::member("nextCursor", &Page::next_cursor, json::absent_as_null));
}

// Which games a shelf holds is the daemon's choice.
enum class Shelf : std::uint8_t { in_development, discounted, under_ten };

constexpr auto describe(json::tag<Shelf>) {
  return json::enumeration<Shelf>(
      "Shelf", json::single_key_form, json::named(Shelf::in_development, "in_development"),
      json::named(Shelf::discounted, "discounted"), json::named(Shelf::under_ten, "under_ten"));
}

}  // namespace orlume::catalog
