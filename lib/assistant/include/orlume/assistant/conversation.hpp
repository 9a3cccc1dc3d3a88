#pragma once
// The assistant's conversations as the daemon sends them and the page receives them: a thread of
// stored turns, each turn's answer with its recommendation blocks, and the enumerations of the
// family. The application reads these out of daemon replies and writes them on, member for
// member; it never builds, changes or interprets them. All are read leniently: a member of another
// name is skipped and lost.

#include <string>
#include <variant>
#include <vector>

#include "orlume/catalog/game.hpp"
#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::auth::assistant {

enum class ToolStatus : std::uint8_t { running, done, error };

constexpr auto describe(json::tag<ToolStatus>) {
  return json::enumeration<ToolStatus>(
      "ToolStatus", json::lenient, json::named(ToolStatus::running, "running"),
      json::named(ToolStatus::done, "done"), json::named(ToolStatus::error, "error"));
}

enum class Outcome : std::uint8_t { answered, refused };

constexpr auto describe(json::tag<Outcome>) {
  return json::enumeration<Outcome>("Outcome", json::lenient, json::named(Outcome::answered, "answered"),
                                    json::named(Outcome::refused, "refused"));
}

// A JSON object carried whole: a store item, until the store listing's record takes its place.
struct WholeObject {
  json::Value value;
};

struct GamePick {
  catalog::Game game;
  std::string why;
};

constexpr auto describe(json::tag<GamePick>) {
  return json::record<GamePick>("GamePick", json::lenient, json::member("game", &GamePick::game),
                                json::member("why", &GamePick::why));
}

struct ItemPick {
  WholeObject item;
  std::string why;
};

constexpr auto describe(json::tag<ItemPick>) {
  return json::record<ItemPick>("ItemPick", json::lenient, json::member("item", &ItemPick::item),
                                json::member("why", &ItemPick::why));
}

namespace block {

struct Games {
  std::vector<GamePick> items;
};

constexpr auto describe(json::tag<Games>) {
  return json::record<Games>("Games", json::lenient, json::member("items", &Games::items));
}

struct Items {
  std::vector<ItemPick> items;
};

constexpr auto describe(json::tag<Items>) {
  return json::record<Items>("Items", json::lenient, json::member("items", &Items::items));
}

struct Create {
  std::string prompt;
};

constexpr auto describe(json::tag<Create>) {
  return json::record<Create>("Create", json::lenient, json::member("prompt", &Create::prompt));
}

}  // namespace block

// One recommendation block; a member of another kind is skipped ("prompt" in a games block).
struct Block : std::variant<block::Games, block::Items, block::Create> {
  using variant::variant;
};

constexpr auto describe(json::tag<Block>) {
  return json::internally_tagged<Block>("Block", "kind", json::lenient, json::kind<block::Games>("games"),
                                        json::kind<block::Items>("items"),
                                        json::kind<block::Create>("create"));
}

// The answer of a turn. Each action is any JSON value, carried unchanged.
struct TurnReply {
  std::string text;
  Outcome outcome{};
  std::vector<Block> blocks;
  std::vector<json::Value> actions;
};

constexpr auto describe(json::tag<TurnReply>) {
  return json::record<TurnReply>("TurnReply", json::lenient, json::member("text", &TurnReply::text),
                                 json::member("outcome", &TurnReply::outcome),
                                 json::member("blocks", &TurnReply::blocks),
                                 json::member("actions", &TurnReply::actions));
}

// A stored turn. Ids and "createdAt" are the daemon's opaque texts.
struct Turn {
  std::string thread_id;
  std::string turn_id;
  std::string message;
  std::string created_at;
  TurnReply reply;
};

constexpr auto describe(json::tag<Turn>) {
  return json::record<Turn>("Turn", json::lenient, json::member("threadId", &Turn::thread_id),
                            json::member("turnId", &Turn::turn_id), json::member("message", &Turn::message),
                            json::member("createdAt", &Turn::created_at),
                            json::member("reply", &Turn::reply));
}

struct Thread {
  std::string thread_id;
  std::vector<Turn> turns;
};

constexpr auto describe(json::tag<Thread>) {
  return json::record<Thread>("Thread", json::lenient, json::member("threadId", &Thread::thread_id),
                              json::member("turns", &Thread::turns));
}

}  // namespace orlume::auth::assistant

namespace orlume::json {

template <>
struct Codec<auth::assistant::WholeObject> {
  static Result<auth::assistant::WholeObject, ReadError> read(const Value& value) {
    if (!value.is_object()) return fail(error::invalid_type(value, "a map"));
    return auth::assistant::WholeObject{value};
  }
  static Value to_value(const auth::assistant::WholeObject& item) { return item.value; }
};

}  // namespace orlume::json
