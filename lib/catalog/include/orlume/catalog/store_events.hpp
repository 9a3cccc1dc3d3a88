#pragma once
// Store engagement events: what the player did with a game the store showed, and where.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::store_events {

enum class Action : std::uint8_t {
  impression,
  open,
  view,
  play,
  download,
  install,
  save,
  hide,
  not_interested
};

constexpr auto describe(json::tag<Action>) {
  return json::enumeration<Action>(
      "Action", json::single_key_form, json::named(Action::impression, "impression"),
      json::named(Action::open, "open"), json::named(Action::view, "view"), json::named(Action::play, "play"),
      json::named(Action::download, "download"), json::named(Action::install, "install"),
      json::named(Action::save, "save"), json::named(Action::hide, "hide"),
      json::named(Action::not_interested, "not_interested"));
}

enum class Surface : std::uint8_t {
  front_page,
  discovery,
  browse,
  search,
  tag,
  library,
  game_shelf,
  creator,
  social,
  direct,
};

constexpr auto describe(json::tag<Surface>) {
  return json::enumeration<Surface>(
      "Surface", json::single_key_form, json::named(Surface::front_page, "front_page"),
      json::named(Surface::discovery, "discovery"), json::named(Surface::browse, "browse"),
      json::named(Surface::search, "search"), json::named(Surface::tag, "tag"),
      json::named(Surface::library, "library"), json::named(Surface::game_shelf, "game_shelf"),
      json::named(Surface::creator, "creator"), json::named(Surface::social, "social"),
      json::named(Surface::direct, "direct"));
}

// Read strictly from the page; the optional members are left out when absent.
struct Event {
  Action action{};
  std::string game_id;
  Surface surface{};
  std::optional<std::string> served_id{};
  // The key of the front-page row that showed the game.
  std::optional<std::string> row{};
  // The list that showed it elsewhere (the discovery queue's id).
  std::optional<std::string> list{};
  // Counted from 0.
  std::optional<std::uint16_t> position{};
};

constexpr auto describe(json::tag<Event>) {
  return json::record<Event>("Event", json::strict, json::member("action", &Event::action),
                             json::member("gameId", &Event::game_id),
                             json::member("surface", &Event::surface),
                             json::member("servedId", &Event::served_id, json::left_out_when_absent),
                             json::member("row", &Event::row, json::left_out_when_absent),
                             json::member("list", &Event::list, json::left_out_when_absent),
                             json::member("position", &Event::position, json::left_out_when_absent));
}

}  // namespace orlume::auth::store_events
