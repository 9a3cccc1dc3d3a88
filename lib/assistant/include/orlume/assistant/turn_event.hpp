#pragma once
// One event of a turn's stream, as the daemon sends it and the page receives it on the turn's
// channel. The application relays each one unchanged in meaning and recognises only the two final
// ones, "done" and "error", after which the stream ends.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/assistant/conversation.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::auth::assistant {

namespace event {

// "replay" is the daemon's flag; nothing on this side or in the page acts on it.
struct Start {
  std::string thread_id;
  std::string turn_id;
  bool replay = false;
};

constexpr auto describe(json::tag<Start>) {
  return json::record<Start>("Start", json::lenient, json::member("threadId", &Start::thread_id),
                             json::member("turnId", &Start::turn_id), json::member("replay", &Start::replay));
}

struct Text {
  std::string text;
};

constexpr auto describe(json::tag<Text>) {
  return json::record<Text>("Text", json::lenient, json::member("text", &Text::text));
}

struct Tool {
  std::string id;
  std::string name;
  ToolStatus status{};
  std::string label;
};

constexpr auto describe(json::tag<Tool>) {
  return json::record<Tool>("Tool", json::lenient, json::member("id", &Tool::id),
                            json::member("name", &Tool::name), json::member("status", &Tool::status),
                            json::member("label", &Tool::label));
}

struct Blocks {
  std::vector<Block> blocks;
};

constexpr auto describe(json::tag<Blocks>) {
  return json::record<Blocks>("Blocks", json::lenient, json::member("blocks", &Blocks::blocks));
}

// "action" is any JSON value, null included, carried unchanged.
struct Action {
  std::uint8_t index = 0;
  json::Value action;
};

constexpr auto describe(json::tag<Action>) {
  return json::record<Action>("Action", json::lenient, json::member("index", &Action::index),
                              json::member("action", &Action::action));
}

struct Done {
  Turn turn;
};

constexpr auto describe(json::tag<Done>) {
  return json::record<Done>("Done", json::lenient, json::member("turn", &Done::turn));
}

struct Error {
  std::string code;
  std::optional<std::string> reason{};
};

constexpr auto describe(json::tag<Error>) {
  return json::record<Error>("Error", json::lenient, json::member("code", &Error::code),
                             json::member("reason", &Error::reason, json::absent_as_null));
}

}  // namespace event

struct TurnEvent : std::variant<event::Start, event::Text, event::Tool, event::Blocks, event::Action,
                                event::Done, event::Error> {
  using variant::variant;
};

constexpr auto describe(json::tag<TurnEvent>) {
  return json::internally_tagged<TurnEvent>(
      "TurnEvent", "type", json::lenient, json::kind<event::Start>("start"), json::kind<event::Text>("text"),
      json::kind<event::Tool>("tool"), json::kind<event::Blocks>("blocks"),
      json::kind<event::Action>("action"), json::kind<event::Done>("done"),
      json::kind<event::Error>("error"));
}

// "done" and "error" end the turn: nothing after them is read.
[[nodiscard]] inline bool ends_turn(const TurnEvent& event) {
  return std::holds_alternative<event::Done>(event) || std::holds_alternative<event::Error>(event);
}

}  // namespace orlume::auth::assistant
