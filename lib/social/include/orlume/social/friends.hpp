/*
 * Models players and their relations as plain records that describe themselves for JSON. Player is
 * the shared core: Friend, FriendRequest and BlockedPlayer embed it and add what is particular to
 * the relation. The two settings, FriendCode and PresenceSettings, pair a value with a revision
 * that the matching actions send back. kRecord sets the reading rules for the records here and is
 * reused by the consent and inbox records.
 */
#pragma once
// Players, friends, friend requests, blocks, the friend code and the presence setting. Read
// leniently (unknown members skipped), also as an array of member values; written in full.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::social::friends {

// Changing these options affects every header that uses kRecord, not just this one. With
// array_form the member order in each describe is part of the format: ["p1", "One", "one1"] read
// as a Player gives id, display name and handle in that order.
inline constexpr json::Options kRecord = json::lenient | json::array_form;

struct Player {
  std::string id;
  std::string display_name;
  std::optional<std::string> handle{};
  // Compares id, display name and handle, so the same player after a rename is unequal. Compare
  // the ids to ask whether two records mean the same person.
  bool operator==(const Player&) const = default;
};

constexpr auto describe(json::tag<Player>) {
  return json::record<Player>("Player", kRecord, json::member("id", &Player::id),
                              json::member("displayName", &Player::display_name),
                              json::member("handle", &Player::handle));
}

struct FriendCode {
  // Can be absent while the revision is still present, so read the revision even when there is no
  // code to show.
  std::optional<std::string> code{};
  std::int64_t revision = 0;
};

constexpr auto describe(json::tag<FriendCode>) {
  return json::record<FriendCode>("FriendCode", kRecord, json::member("code", &FriendCode::code),
                                  json::member("revision", &FriendCode::revision));
}

struct PresenceSettings {
  bool share_activity = false;
  // The value that action::SetShareActivity takes as expected_revision.
  std::int64_t revision = 0;
};

constexpr auto describe(json::tag<PresenceSettings>) {
  return json::record<PresenceSettings>("PresenceSettings", kRecord,
                                        json::member("shareActivity", &PresenceSettings::share_activity),
                                        json::member("revision", &PresenceSettings::revision));
}

// playing is the zero value, so PresenceState{} does not mean offline.
enum class PresenceState : std::uint8_t { playing, online, offline };

constexpr auto describe(json::tag<PresenceState>) {
  using enum PresenceState;
  return json::enumeration<PresenceState>("PresenceState", json::single_key_form,
                                          json::named(playing, "playing"), json::named(online, "online"),
                                          json::named(offline, "offline"));
}

struct Presence {
  // Set explicitly for that reason: a presence nobody filled in counts as offline.
  PresenceState state = PresenceState::offline;
  // Optional separately from the state, so a playing state does not guarantee a game id or title.
  std::optional<std::string> game_id{};
  std::optional<std::string> game_title{};
};

constexpr auto describe(json::tag<Presence>) {
  return json::record<Presence>("Presence", kRecord, json::member("state", &Presence::state),
                                json::member("gameId", &Presence::game_id),
                                json::member("gameTitle", &Presence::game_title));
}

struct Friend {
  Player player;
  // Absent means that no presence was given, which differs from a presence whose state is offline.
  std::optional<Presence> presence{};
  // Kept as text; nothing here parses it or checks that it is a time.
  std::optional<std::string> since{};
};

constexpr auto describe(json::tag<Friend>) {
  return json::record<Friend>("Friend", kRecord, json::member("player", &Friend::player),
                              json::member("presence", &Friend::presence),
                              json::member("since", &Friend::since));
}

// Who started a friend request or a party invitation.
enum class Direction : std::uint8_t { incoming, outgoing };

constexpr auto describe(json::tag<Direction>) {
  using enum Direction;
  return json::enumeration<Direction>("Direction", json::single_key_form, json::named(incoming, "incoming"),
                                      json::named(outgoing, "outgoing"));
}

struct FriendRequest {
  Player player;
  // Decides which answers make sense: cancel belongs to an outgoing request, accept and decline to
  // an incoming one.
  Direction direction = Direction::incoming;
  std::optional<std::string> updated_at{};
};

constexpr auto describe(json::tag<FriendRequest>) {
  return json::record<FriendRequest>("FriendRequest", kRecord, json::member("player", &FriendRequest::player),
                                     json::member("direction", &FriendRequest::direction),
                                     json::member("updatedAt", &FriendRequest::updated_at));
}

struct BlockedPlayer {
  Player player;
  std::optional<std::string> blocked_at{};
};

constexpr auto describe(json::tag<BlockedPlayer>) {
  return json::record<BlockedPlayer>("BlockedPlayer", kRecord, json::member("player", &BlockedPlayer::player),
                                     json::member("blockedAt", &BlockedPlayer::blocked_at));
}

// The player's answer to a friend or rival request; cancel withdraws the player's own request.
enum class Answer : std::uint8_t { accept, decline, cancel };

// These strings are also what the strict friend and rival answers in action.hpp read, so a changed
// spelling reaches those requests too.
constexpr auto describe(json::tag<Answer>) {
  using enum Answer;
  return json::enumeration<Answer>("Answer", json::single_key_form, json::named(accept, "accept"),
                                   json::named(decline, "decline"), json::named(cancel, "cancel"));
}

}  // namespace orlume::auth::social::friends
