/*
 * Ties each message of the assistant domain to its wire name and its JSON form. Every struct
 * carries a static wire constant, which is not part of the JSON, and a describe overload that
 * lists the members that are. The envelopes are strict, while the reply and event payloads inside
 * them follow their own lenient descriptions.
 */
#pragma once
// The assistant: its actions and streamed turns, the domain's kinds of the control protocol. A turn
// is one command answered by any number of `assistant_event` replies on the same connection.
// Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/assistant/requests.hpp"
#include "orlume/assistant/turn_event.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::assistant {

namespace command {

struct Assistant {
  // Both commands have the same body cap of 32'768; the deadline here is 60 seconds against 2 for
  // a turn.
  static constexpr protocol::CommandKind wire{
      .name = "assistant", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  auth::assistant::Action action;
};

// The tag argument only selects the overload by type, and argument-dependent lookup finds it in
// this namespace. Envelope members are spelled "player_id", whereas the payloads use forms such as
// "threadId".
constexpr auto describe(json::tag<Assistant>) {
  return json::record<Assistant>("Assistant", json::strict, json::member("player_id", &Assistant::player_id),
                                 json::member("action", &Assistant::action));
}

struct AssistantTurn {
  static constexpr protocol::CommandKind wire{
      .name = "assistant_turn", .body_cap = 32'768, .deadline = std::chrono::seconds{2}};
  std::string player_id;
  auth::assistant::TurnRequest turn;
};

constexpr auto describe(json::tag<AssistantTurn>) {
  return json::record<AssistantTurn>("AssistantTurn", json::strict,
                                     json::member("player_id", &AssistantTurn::player_id),
                                     json::member("turn", &AssistantTurn::turn));
}

}  // namespace command

namespace response {

// Shares both its struct name and its wire name "assistant" with the command; the namespaces and
// the separate kind types keep the two apart.
struct Assistant {
  static constexpr protocol::ReplyKind wire{.name = "assistant"};
  std::uint32_t version = 0;
  auth::assistant::Reply reply;
};

constexpr auto describe(json::tag<Assistant>) {
  return json::record<Assistant>("Assistant", json::strict, json::member("version", &Assistant::version),
                                 json::member("reply", &Assistant::reply));
}

struct AssistantEvent {
  static constexpr protocol::ReplyKind wire{.name = "assistant_event"};
  std::uint32_t version = 0;
  // ends_turn tells from this member whether the reply is the last of its turn.
  auth::assistant::TurnEvent event;
};

constexpr auto describe(json::tag<AssistantEvent>) {
  return json::record<AssistantEvent>("AssistantEvent", json::strict,
                                      json::member("version", &AssistantEvent::version),
                                      json::member("event", &AssistantEvent::event));
}

using AssistantRejected =
    protocol::ProblemReply<"assistant_rejected", "AssistantRejected", auth::assistant::Problem>;

}  // namespace response

}  // namespace orlume::assistant
