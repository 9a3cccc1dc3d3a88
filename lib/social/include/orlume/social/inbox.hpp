#pragma once
// The inbox: a notice and what it is about, what a report names, and the alert set that turns new
// notices into desktop alerts.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/friends.hpp"
#include "orlume/social/parties.hpp"

namespace orlume::auth::social::inbox {

using friends::kRecord;

// What a notice is about: every kind names the player who acted; some name more.
namespace subject {
struct FriendRequest {
  std::string player_id;
};
struct FriendAccepted {
  std::string player_id;
};
struct DirectMessage {
  std::string player_id;
};
struct CommentReply {
  std::string player_id;
  std::string game_id;
  std::string comment_id;
};
struct PartyInvite {
  std::string player_id;
  std::string invitation_id;
};
struct PartyInviteAccepted {
  std::string player_id;
  std::string party_id;
};
struct RivalRequest {
  std::string player_id;
};
struct RivalAccepted {
  std::string player_id;
};
struct IdeaClaimed {
  std::string player_id;
  std::string idea_id;
};
struct IdeaMade {
  std::string player_id;
  std::string idea_id;
  std::string game_id;
};

template <typename K>
constexpr auto player_only(std::string_view name) {
  return json::record<K>(name, kRecord, json::member("playerId", &K::player_id));
}
constexpr auto describe(json::tag<FriendRequest>) {
  return player_only<FriendRequest>("FriendRequest");
}
constexpr auto describe(json::tag<FriendAccepted>) {
  return player_only<FriendAccepted>("FriendAccepted");
}
constexpr auto describe(json::tag<DirectMessage>) {
  return player_only<DirectMessage>("DirectMessage");
}
constexpr auto describe(json::tag<RivalRequest>) {
  return player_only<RivalRequest>("RivalRequest");
}
constexpr auto describe(json::tag<RivalAccepted>) {
  return player_only<RivalAccepted>("RivalAccepted");
}
constexpr auto describe(json::tag<CommentReply>) {
  return json::record<CommentReply>(
      "CommentReply", kRecord, json::member("playerId", &CommentReply::player_id),
      json::member("gameId", &CommentReply::game_id), json::member("commentId", &CommentReply::comment_id));
}
constexpr auto describe(json::tag<PartyInvite>) {
  return json::record<PartyInvite>("PartyInvite", kRecord, json::member("playerId", &PartyInvite::player_id),
                                   json::member("invitationId", &PartyInvite::invitation_id));
}
constexpr auto describe(json::tag<PartyInviteAccepted>) {
  return json::record<PartyInviteAccepted>("PartyInviteAccepted", kRecord,
                                           json::member("playerId", &PartyInviteAccepted::player_id),
                                           json::member("partyId", &PartyInviteAccepted::party_id));
}
constexpr auto describe(json::tag<IdeaClaimed>) {
  return json::record<IdeaClaimed>("IdeaClaimed", kRecord, json::member("playerId", &IdeaClaimed::player_id),
                                   json::member("ideaId", &IdeaClaimed::idea_id));
}
constexpr auto describe(json::tag<IdeaMade>) {
  return json::record<IdeaMade>("IdeaMade", kRecord, json::member("playerId", &IdeaMade::player_id),
                                json::member("ideaId", &IdeaMade::idea_id),
                                json::member("gameId", &IdeaMade::game_id));
}
}  // namespace subject

struct Subject
    : std::variant<subject::FriendRequest, subject::FriendAccepted, subject::DirectMessage,
                   subject::CommentReply, subject::PartyInvite, subject::PartyInviteAccepted,
                   subject::RivalRequest, subject::RivalAccepted, subject::IdeaClaimed, subject::IdeaMade> {
  using variant::variant;
};

constexpr auto describe(json::tag<Subject>) {
  using namespace subject;
  return json::internally_tagged<Subject>(
      "Subject", "kind", json::array_form | json::index_form, json::kind<FriendRequest>("friend_request"),
      json::kind<FriendAccepted>("friend_accepted"), json::kind<DirectMessage>("direct_message"),
      json::kind<CommentReply>("comment_reply"), json::kind<PartyInvite>("party_invite"),
      json::kind<PartyInviteAccepted>("party_invite_accepted"), json::kind<RivalRequest>("rival_request"),
      json::kind<RivalAccepted>("rival_accepted"), json::kind<IdeaClaimed>("idea_claimed"),
      json::kind<IdeaMade>("idea_made"));
}

struct Notice {
  std::string id;
  Subject subject;
  std::string created_at;
  bool read = false;
  std::optional<friends::Player> player{};
  std::optional<parties::InvitedGame> game{};  // left out when absent
};

constexpr auto describe(json::tag<Notice>) {
  return json::record<Notice>("Notice", kRecord, json::member("id", &Notice::id),
                              json::member("subject", &Notice::subject),
                              json::member("createdAt", &Notice::created_at),
                              json::member("read", &Notice::read), json::member("player", &Notice::player),
                              json::member("game", &Notice::game, json::left_out_when_absent));
}

enum class ReportKind : std::uint8_t {
  user,
  direct_message,
  channel_message,
  idea,
  idea_comment,
  game,
  comment,
  assistant_turn
};

constexpr auto describe(json::tag<ReportKind>) {
  using enum ReportKind;
  return json::enumeration<ReportKind>(
      "ReportKind", json::single_key_form, json::named(user, "user"),
      json::named(direct_message, "direct_message"), json::named(channel_message, "channel_message"),
      json::named(idea, "idea"), json::named(idea_comment, "idea_comment"), json::named(game, "game"),
      json::named(comment, "comment"), json::named(assistant_turn, "assistant_turn"));
}

// What a report names; read strictly, as it comes from the page.
struct ReportTarget {
  ReportKind kind = ReportKind::user;
  std::string id;
};

constexpr auto describe(json::tag<ReportTarget>) {
  return json::record<ReportTarget>("ReportTarget", json::strict | json::array_form,
                                    json::member("kind", &ReportTarget::kind),
                                    json::member("id", &ReportTarget::id));
}

// One desktop alert: the notice it came from, its text, and for a party invitation the invitation.
struct Alert {
  std::string notice_id;
  std::string text;
  std::optional<std::string> invitation_id{};
  bool operator==(const Alert&) const = default;
};

// Which notices have been seen, for one player at a time. The first page of a player is a
// baseline: it is recorded and raises nothing, so only notices that arrive later are announced.
class Alerts {
 public:
  // Records every notice's id and returns the alerts for the new, unread direct messages and
  // party invitations; none for a new player's first page or while `quiet`.
  std::vector<Alert> arrived(std::string_view player_id, const std::vector<Notice>& notices, bool quiet);
  // Forgets the player and the seen ids (sign-out).
  void reset();

 private:
  std::optional<std::string> player_{};
  std::set<std::string, std::less<>> seen_;
};

}  // namespace orlume::auth::social::inbox
