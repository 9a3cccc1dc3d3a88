#pragma once
// Mods and remixes.
// The domain's kinds of the control protocol, the installer's typed with its records. The remix
// grant stays a JSON value here, relayed as the downloads service signed it; the page's command reads
// it as a mods::RemixGrant. Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/mods/records.hpp"
#include "orlume/protocol/kind.hpp"

namespace orlume::mods {

namespace command {

struct Mod {
  static constexpr protocol::CommandKind wire{
      .name = "mod", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
  Action action;
};

constexpr auto describe(json::tag<Mod>) {
  return json::record<Mod>("Mod", json::strict, json::member("action", &Mod::action));
}

struct Remix {
  static constexpr protocol::CommandKind wire{
      .name = "remix", .body_cap = 4'096, .deadline = std::chrono::seconds{77}};
  std::string player_id;
  std::string game_id;
};

constexpr auto describe(json::tag<Remix>) {
  return json::record<Remix>("Remix", json::strict, json::member("player_id", &Remix::player_id),
                             json::member("game_id", &Remix::game_id));
}

}  // namespace command

namespace response {

struct Mod {
  static constexpr protocol::ReplyKind wire{.name = "mod"};
  std::uint32_t version = 0;
  Snapshot snapshot;
};

constexpr auto describe(json::tag<Mod>) {
  return json::record<Mod>("Mod", json::strict, json::member("version", &Mod::version),
                           json::member("snapshot", &Mod::snapshot));
}

struct ModRejected {
  static constexpr protocol::ReplyKind wire{.name = "mod_rejected"};
  std::uint32_t version = 0;
  std::string message;
};

constexpr auto describe(json::tag<ModRejected>) {
  return json::record<ModRejected>("ModRejected", json::strict,
                                   json::member("version", &ModRejected::version),
                                   json::member("message", &ModRejected::message));
}

struct Remix {
  static constexpr protocol::ReplyKind wire{.name = "remix"};
  std::uint32_t version = 0;
  json::Value grant;
};

constexpr auto describe(json::tag<Remix>) {
  return json::record<Remix>("Remix", json::strict, json::member("version", &Remix::version),
                             json::member("grant", &Remix::grant));
}

}  // namespace response

}  // namespace orlume::mods
