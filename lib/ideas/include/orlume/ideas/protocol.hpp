#pragma once
// The ideas board: the public board, one idea, and the player's board actions.
// The domain's kinds of the control protocol; payloads stay JSON values until the domain describes
// its records. Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::ideas {

namespace command {

struct Ideas {
  static constexpr protocol::CommandKind wire{
      .name = "ideas", .body_cap = 4'096, .deadline = std::chrono::seconds{22}};
  json::Value query;
};

constexpr auto describe(json::tag<Ideas>) {
  return json::record<Ideas>("Ideas", json::strict, json::member("query", &Ideas::query));
}

struct Idea {
  static constexpr protocol::CommandKind wire{
      .name = "idea", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string idea_id;
  json::Value action;
};

constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>("Idea", json::strict, json::member("player_id", &Idea::player_id),
                            json::member("idea_id", &Idea::idea_id), json::member("action", &Idea::action));
}

struct IdeaBoard {
  static constexpr protocol::CommandKind wire{
      .name = "idea_board", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  json::Value action;
};

constexpr auto describe(json::tag<IdeaBoard>) {
  return json::record<IdeaBoard>("IdeaBoard", json::strict, json::member("player_id", &IdeaBoard::player_id),
                                 json::member("action", &IdeaBoard::action));
}

}  // namespace command

namespace response {

struct Ideas {
  static constexpr protocol::ReplyKind wire{.name = "ideas"};
  std::uint32_t version = 0;
  json::Value reply;
};

constexpr auto describe(json::tag<Ideas>) {
  return json::record<Ideas>("Ideas", json::strict, json::member("version", &Ideas::version),
                             json::member("reply", &Ideas::reply));
}

struct Idea {
  static constexpr protocol::ReplyKind wire{.name = "idea"};
  std::uint32_t version = 0;
  json::Value idea;
};

constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>("Idea", json::strict, json::member("version", &Idea::version),
                            json::member("idea", &Idea::idea));
}

using IdeaRejected = protocol::ProblemReply<"idea_rejected", "IdeaRejected">;

struct IdeaBoard {
  static constexpr protocol::ReplyKind wire{.name = "idea_board"};
  std::uint32_t version = 0;
  json::Value reply;
};

constexpr auto describe(json::tag<IdeaBoard>) {
  return json::record<IdeaBoard>("IdeaBoard", json::strict, json::member("version", &IdeaBoard::version),
                                 json::member("reply", &IdeaBoard::reply));
}

}  // namespace response

}  // namespace orlume::ideas
