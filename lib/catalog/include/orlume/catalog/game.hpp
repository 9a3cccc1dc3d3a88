/*
 * Defines the game record shared by catalogue pages, front-page rows and game details, together
 * with its JSON mapping. Art describes a single image, DesktopArt groups up to four of them, and
 * Game embeds that group along with its texts, price and flags. Since Games are read and then
 * written on, a field missing from either the struct or its description would be lost on the way
 * to the page. The records are lenient, and the optional and defaulted members let a sparse record
 * still be read.
 */
#pragma once
// The store's one game record, as the daemon sends it and the page receives it, with its image set.
// The application never builds or changes a Game: it reads Games out of replies and writes them on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/commerce/game_purchase.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::catalog {

// One image: its artwork path and the point to keep in view when it is cropped, in percent.
struct Art {
  std::string path;
  // Focus 50, 50 keeps the middle of the image in view.
  std::uint8_t focus_x = 0;
  std::uint8_t focus_y = 0;
};

constexpr auto describe(json::tag<Art>) {
  return json::record<Art>("Art", json::lenient, json::member("path", &Art::path),
                           json::member("focusX", &Art::focus_x), json::member("focusY", &Art::focus_y));
}

// The images are independent of one another, so code that shows one has to check that very image;
// having an icon says nothing about key art.
struct DesktopArt {
  std::optional<Art> key_art{};
  std::optional<Art> capsule_tall{};
  std::optional<Art> capsule_wide{};
  std::optional<Art> icon{};
};

constexpr auto describe(json::tag<DesktopArt>) {
  return json::record<DesktopArt>(
      "DesktopArt", json::lenient, json::member("keyArt", &DesktopArt::key_art, json::absent_as_null),
      json::member("capsuleTall", &DesktopArt::capsule_tall, json::absent_as_null),
      json::member("capsuleWide", &DesktopArt::capsule_wide, json::absent_as_null),
      json::member("icon", &DesktopArt::icon, json::absent_as_null));
}

struct Game {
  std::string id;
  std::string title;
  std::string subtitle;
  std::string description;
  std::vector<std::string> tags;
  std::vector<std::string> platforms;
  // Kept as free text, like tags and platforms, so a value this code has no name for passes
  // through unchanged, where an enum would have to reject or replace it.
  std::string access_model;
  std::optional<std::string> artwork{};
  // None means no price was given, which is not the same as a price of zero.
  std::optional<game_purchase::Price> price{};
  std::optional<std::string> slug{};
  // Dates stay text here and in release_date: nothing in this record parses or checks them.
  std::optional<std::string> published_at{};
  std::vector<std::string> languages{};
  // None is distinct from 0: the first says nothing about age, the second states a minimum.
  std::optional<std::uint8_t> minimum_age{};
  std::vector<std::string> screenshots{};
  std::vector<std::string> full_screenshots{};
  // Not optional, unlike the images inside it: a game sent without art holds a DesktopArt whose
  // four images are none.
  DesktopArt art{};
  bool upcoming = false;
  bool spinnable = false;
  bool in_development = false;
  // The one flag that starts true. The description repeats that with defaults_to(true), and the
  // two must agree, or a Game built in C++ and one read from JSON without the member would differ.
  bool home_eligible = true;
  bool early_access = false;
  std::optional<std::string> release_date{};
};

// Keys are camelCase while fields are snake_case, so published_at travels as "publishedAt". For a
// flag marked defaulted, a missing member reads as false, so {"upcoming":true} among the required
// members leaves spinnable and early_access off.
constexpr auto describe(json::tag<Game>) {
  return json::record<Game>("Game", json::lenient, json::member("id", &Game::id),
                            json::member("title", &Game::title), json::member("subtitle", &Game::subtitle),
                            json::member("description", &Game::description),
                            json::member("tags", &Game::tags), json::member("platforms", &Game::platforms),
                            json::member("accessModel", &Game::access_model),
                            json::member("artwork", &Game::artwork, json::absent_as_null),
                            json::member("price", &Game::price, json::absent_as_null),
                            json::member("slug", &Game::slug, json::absent_as_null),
                            json::member("publishedAt", &Game::published_at, json::absent_as_null),
                            json::member("languages", &Game::languages, json::defaulted),
                            json::member("minimumAge", &Game::minimum_age, json::absent_as_null),
                            json::member("screenshots", &Game::screenshots, json::defaulted),
                            json::member("fullScreenshots", &Game::full_screenshots, json::defaulted),
                            json::member("art", &Game::art, json::defaulted),
                            json::member("upcoming", &Game::upcoming, json::defaulted),
                            json::member("spinnable", &Game::spinnable, json::defaulted),
                            json::member("inDevelopment", &Game::in_development, json::defaulted),
                            json::member("homeEligible", &Game::home_eligible, json::defaults_to(true)),
                            json::member("earlyAccess", &Game::early_access, json::defaulted),
                            json::member("releaseDate", &Game::release_date, json::absent_as_null));
}

}  // namespace orlume::catalog
