/*
 * Value structs for parties and the describe overloads that map them to camelCase JSON members. A
 * Party owns its PartyMember list and optional Activity, while an Invitation only refers to its
 * party by id and repeats a few of its numbers. InviteFailure pairs a player with a Problem, and
 * PartyRef is the small id-and-version pair a request sends back. Nothing here checks one field
 * against another.
 */
#pragma once
// Parties: the party and its members, what it plays together, invitations, chat messages and the
// players an invitation did not reach. The party reference carried by a request is read strictly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/friends.hpp"
#include "orlume/social/problem.hpp"

namespace orlume::auth::social::parties {

using friends::kRecord;

// The id is the part to rely on. The title can be absent, so text shown to the player needs a
// wording without it.
struct InvitedGame {
  std::string id;
  std::optional<std::string> title{};
};

constexpr auto describe(json::tag<InvitedGame>) {
  return json::record<InvitedGame>("InvitedGame", kRecord, json::member("id", &InvitedGame::id),
                                   json::member("title", &InvitedGame::title));
}

// As with InvitedGame, only the game's id is a plain member. Both the title and the player who set
// the activity may be unknown, and a reader has to cope with each being empty on its own.
struct Activity {
  std::string game_id;
  std::optional<std::string> game_title{};
  std::optional<std::string> set_by{};
};

constexpr auto describe(json::tag<Activity>) {
  return json::record<Activity>("Activity", kRecord, json::member("gameId", &Activity::game_id),
                                json::member("gameTitle", &Activity::game_title),
                                json::member("setBy", &Activity::set_by));
}

struct PartyMember {
  friends::Player player;
  std::uint32_t joined_order = 0;
  // Three states: yes, no and not known. Testing the optional itself is true even when it holds
  // false, so look at the value as well before treating a member as being in the game.
  std::optional<bool> in_activity_game{};
};

constexpr auto describe(json::tag<PartyMember>) {
  return json::record<PartyMember>("PartyMember", kRecord, json::member("player", &PartyMember::player),
                                   json::member("joinedOrder", &PartyMember::joined_order),
                                   json::member("inActivityGame", &PartyMember::in_activity_game));
}

// The leader is given by id, not by a flag on a member, so finding the leader means searching
// members for that id. The struct does not enforce a match, nor that members stays within
// member_limit; code that searches needs an answer for no match.
struct Party {
  std::string id;
  std::string leader_id;
  std::uint32_t member_limit = 0;
  // Has the same type as PartyRef::version, so a held party with id "p1" at version 7 gives the
  // reference {"p1", 7}.
  std::uint64_t version = 0;
  bool locked = false;
  std::vector<PartyMember> members{};
  std::optional<Activity> activity{};
};

constexpr auto describe(json::tag<Party>) {
  return json::record<Party>(
      "Party", kRecord, json::member("id", &Party::id), json::member("leaderId", &Party::leader_id),
      json::member("memberLimit", &Party::member_limit), json::member("version", &Party::version),
      json::member("locked", &Party::locked), json::member("members", &Party::members),
      json::member("activity", &Party::activity));
}

// Carries player and leader_id separately, so the player shown with the invitation need not be the
// party's leader. The member count and limit are plain numbers copied into the invitation; they do
// not follow a Party object that changes later.
struct Invitation {
  std::string id;
  std::uint64_t version = 0;
  friends::Direction direction = friends::Direction::incoming;
  friends::Player player;
  std::string party_id;
  std::string leader_id;
  std::uint32_t member_count = 0;
  std::uint32_t member_limit = 0;
  std::optional<std::string> expires_at{};
  std::optional<std::string> created_at{};
  std::optional<InvitedGame> game{};  // left out when absent
};

// Only game is marked to be left out when absent. The other two optionals, expiresAt and
// createdAt, lack that mark, so adding or removing it changes the JSON that consumers see.
constexpr auto describe(json::tag<Invitation>) {
  return json::record<Invitation>(
      "Invitation", kRecord, json::member("id", &Invitation::id),
      json::member("version", &Invitation::version), json::member("direction", &Invitation::direction),
      json::member("player", &Invitation::player), json::member("partyId", &Invitation::party_id),
      json::member("leaderId", &Invitation::leader_id),
      json::member("memberCount", &Invitation::member_count),
      json::member("memberLimit", &Invitation::member_limit),
      json::member("expiresAt", &Invitation::expires_at), json::member("createdAt", &Invitation::created_at),
      json::member("game", &Invitation::game, json::left_out_when_absent));
}

struct ChannelMessage {
  std::string id;
  std::string conversation_id;
  std::int64_t sequence = 0;
  // Optional, unlike the sender of a DirectMessage: a channel message may name no player, and code
  // that looks up its author must allow for that.
  std::optional<std::string> player_id{};
  std::string text;
  std::optional<std::string> created_at{};
  std::optional<std::string> expires_at{};
};

constexpr auto describe(json::tag<ChannelMessage>) {
  return json::record<ChannelMessage>("ChannelMessage", kRecord, json::member("id", &ChannelMessage::id),
                                      json::member("conversationId", &ChannelMessage::conversation_id),
                                      json::member("sequence", &ChannelMessage::sequence),
                                      json::member("playerId", &ChannelMessage::player_id),
                                      json::member("text", &ChannelMessage::text),
                                      json::member("createdAt", &ChannelMessage::created_at),
                                      json::member("expiresAt", &ChannelMessage::expires_at));
}

// One player an invitation did not reach, with the reason. A list of these travels inside the
// successful reply::Invited, so some players can fail without the whole request being refused.
struct InviteFailure {
  std::string player_id;
  Problem problem = Problem::unavailable;
};

constexpr auto describe(json::tag<InviteFailure>) {
  return json::record<InviteFailure>("InviteFailure", kRecord,
                                     json::member("playerId", &InviteFailure::player_id),
                                     json::member("problem", &InviteFailure::problem));
}

// A party at a version: the party that accepting an invitation leaves.
struct PartyRef {
  std::string party_id;
  std::uint64_t version = 0;
};

// Strict reading turns down an unknown member instead of skipping it. The array form takes the
// values in the order listed, so ["p1", 7] means party_id "p1" and version 7, and swapping the two
// members here would break it.
constexpr auto describe(json::tag<PartyRef>) {
  return json::record<PartyRef>("PartyRef", json::strict | json::array_form,
                                json::member("partyId", &PartyRef::party_id),
                                json::member("version", &PartyRef::version));
}

}  // namespace orlume::auth::social::parties
