/*
 * Binds the social records to named commands and replies. SocialWatch and Social are the commands;
 * a watch delivers response::Social with a whole snapshot, and a request is answered by
 * SocialReply or by SocialRejected with a Problem. Each type carries its wire name as a static
 * constant, and the outer records are strict even where the records inside them are lenient.
 */
#pragma once
// Social requests and the social watch: the domain's kinds of the control protocol, their payloads
// typed with the social records. Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"
#include "orlume/social/action.hpp"
#include "orlume/social/problem.hpp"
#include "orlume/social/reply.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::social {

namespace command {

// Has no members and no describe overload, as the name alone is the request. Its limits are much
// tighter than those of Social: 4,096 against 32,768 for the body, 2 seconds against 60.
struct SocialWatch {
  static constexpr protocol::CommandKind wire{
      .name = "social_watch", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

struct Social {
  static constexpr protocol::CommandKind wire{
      .name = "social", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  // Sits beside the action, not inside it, so every kind of action is sent with a player id.
  std::string player_id;
  auth::social::Action action;
};

// These member names are snake_case, unlike the camelCase of the social records.
constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("player_id", &Social::player_id),
                              json::member("action", &Social::action));
}

}  // namespace command

namespace response {

// Shares the wire name "social" with command::Social. The namespaces and the CommandKind and
// ReplyKind types keep the two apart.
struct Social {
  static constexpr protocol::ReplyKind wire{.name = "social"};
  std::uint32_t version = 0;
  auth::social::Snapshot social;
};

// Strictness stops at this level: an unknown member next to version fails the read, while one
// inside the snapshot is skipped under Snapshot's own description.
constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("version", &Social::version),
                              json::member("social", &Social::social));
}

struct SocialReply {
  static constexpr protocol::ReplyKind wire{.name = "social_reply"};
  std::uint32_t version = 0;
  auth::social::Reply reply;
};

constexpr auto describe(json::tag<SocialReply>) {
  return json::record<SocialReply>("SocialReply", json::strict,
                                   json::member("version", &SocialReply::version),
                                   json::member("reply", &SocialReply::reply));
}

using SocialRejected = protocol::ProblemReply<"social_rejected", "SocialRejected", auth::social::Problem>;

}  // namespace response

}  // namespace orlume::social
