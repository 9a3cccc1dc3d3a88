/*
 * Wraps the board's records in three commands and their replies, each a struct with a wire name,
 * its payload and a strict describe. A command and its reply share a wire name, such as
 * "idea_board", and are told apart by the command and response namespaces. A refusal has a reply
 * kind of its own, built from the problem codes. The codecs are instantiated in protocol.cpp, so a
 * new kind with members needs a line there as well.
 */
#pragma once
// The ideas board: the public board, one idea, and the player's board actions.
// The domain's kinds of the control protocol, carrying the records of board.hpp and actions.hpp.

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/ideas/actions.hpp"
#include "orlume/ideas/board.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::ideas {

namespace command {

struct Ideas {
  // The public read carries no player_id and has tighter limits than the two player commands: a
  // cap of 4'096 against 32'768, and 22 seconds against 60.
  static constexpr protocol::CommandKind wire{
      .name = "ideas", .body_cap = 4'096, .deadline = std::chrono::seconds{22}};
  catalog::IdeasQuery query;
};

constexpr auto describe(json::tag<Ideas>) {
  return json::record<Ideas>("Ideas", json::strict, json::member("query", &Ideas::query));
}

// Inside this namespace the plain name Idea means this command. The public record has to be
// written catalog::Idea.
struct Idea {
  static constexpr protocol::CommandKind wire{
      .name = "idea", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  std::string idea_id;
  auth::ideas::Action action;
};

// The envelope's members are in snake_case (player_id, idea_id), while the records it carries use
// camelCase such as playerId and ideaId.
constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>("Idea", json::strict, json::member("player_id", &Idea::player_id),
                            json::member("idea_id", &Idea::idea_id), json::member("action", &Idea::action));
}

// An image upload may be larger than the cap (protocol::request_limit).
struct IdeaBoard {
  static constexpr protocol::CommandKind wire{
      .name = "idea_board", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  auth::ideas::BoardAction action;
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
  catalog::IdeasReply reply;
};

// Strictness applies level by level: an extra member next to version or reply is refused, but one
// inside the page or idea carried by reply is dropped.
constexpr auto describe(json::tag<Ideas>) {
  return json::record<Ideas>("Ideas", json::strict, json::member("version", &Ideas::version),
                             json::member("reply", &Ideas::reply));
}

struct Idea {
  static constexpr protocol::ReplyKind wire{.name = "idea"};
  std::uint32_t version = 0;
  // This is the player's own view of the idea (liked, likes and an optional viewer), not the
  // public catalog::Idea.
  auth::ideas::Snapshot idea;
};

constexpr auto describe(json::tag<Idea>) {
  return json::record<Idea>("Idea", json::strict, json::member("version", &Idea::version),
                            json::member("idea", &Idea::idea));
}

using IdeaRejected = protocol::ProblemReply<"idea_rejected", "IdeaRejected", auth::ideas::Problem>;

struct IdeaBoard {
  static constexpr protocol::ReplyKind wire{.name = "idea_board"};
  std::uint32_t version = 0;
  auth::ideas::BoardReply reply;
};

constexpr auto describe(json::tag<IdeaBoard>) {
  return json::record<IdeaBoard>("IdeaBoard", json::strict, json::member("version", &IdeaBoard::version),
                                 json::member("reply", &IdeaBoard::reply));
}

}  // namespace response

}  // namespace orlume::ideas
