#pragma once
// Social requests and the social watch.
// The domain's kinds of the control protocol; payloads stay JSON values until the domain describes
// its records. Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <string>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::social {

namespace command {

struct SocialWatch {
  static constexpr protocol::CommandKind wire{
      .name = "social_watch", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

struct Social {
  static constexpr protocol::CommandKind wire{
      .name = "social", .body_cap = 32'768, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  json::Value action;
};

constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("player_id", &Social::player_id),
                              json::member("action", &Social::action));
}

}  // namespace command

namespace response {

struct Social {
  static constexpr protocol::ReplyKind wire{.name = "social"};
  std::uint32_t version = 0;
  json::Value social;
};

constexpr auto describe(json::tag<Social>) {
  return json::record<Social>("Social", json::strict, json::member("version", &Social::version),
                              json::member("social", &Social::social));
}

struct SocialReply {
  static constexpr protocol::ReplyKind wire{.name = "social_reply"};
  std::uint32_t version = 0;
  json::Value reply;
};

constexpr auto describe(json::tag<SocialReply>) {
  return json::record<SocialReply>("SocialReply", json::strict,
                                   json::member("version", &SocialReply::version),
                                   json::member("reply", &SocialReply::reply));
}

using SocialRejected = protocol::ProblemReply<"social_rejected", "SocialRejected">;

}  // namespace response

}  // namespace orlume::social
