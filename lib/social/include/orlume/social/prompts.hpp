#pragma once
// The daemon's two prompts besides consent: a party sheet to show over a game, and an in-app
// place to go to. Each names itself by a request id; its consumers act once per new id.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/link/link.hpp"
#include "orlume/social/friends.hpp"

namespace orlume::auth::social {

namespace presentation {

enum class PartySheet : std::uint8_t { invite_friends, room, friends, profile, chat };

constexpr auto describe(json::tag<PartySheet>) {
  using enum PartySheet;
  return json::enumeration<PartySheet>("PartySheet", json::single_key_form,
                                       json::named(invite_friends, "invite_friends"),
                                       json::named(room, "room"), json::named(friends, "friends"),
                                       json::named(profile, "profile"), json::named(chat, "chat"));
}

struct PartyPresentation {
  std::string request_id;
  std::string game_id;
  PartySheet sheet = PartySheet::room;
  std::optional<friends::Player> player{};  // left out when absent
};

constexpr auto describe(json::tag<PartyPresentation>) {
  return json::record<PartyPresentation>(
      "PartyPresentation", friends::kRecord, json::member("requestId", &PartyPresentation::request_id),
      json::member("gameId", &PartyPresentation::game_id), json::member("sheet", &PartyPresentation::sheet),
      json::member("player", &PartyPresentation::player, json::left_out_when_absent));
}

}  // namespace presentation

namespace navigation {

struct Navigation {
  std::string request_id;
  // Replaced by every read: a link has no empty value of its own to start from.
  link::Link link{link::Link::Page{}};
};

constexpr auto describe(json::tag<Navigation>) {
  return json::record<Navigation>("Navigation", friends::kRecord,
                                  json::member("requestId", &Navigation::request_id),
                                  json::member("link", &Navigation::link));
}

}  // namespace navigation

}  // namespace orlume::auth::social
