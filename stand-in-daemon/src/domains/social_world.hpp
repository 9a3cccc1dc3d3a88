#pragma once
// The demo player's social world: friends with presence, friend requests both ways, a friend code,
// blocked players, conversations and an outbox, an inbox of notices, a party with invitations and
// chat, rivals, and the three prompts. Seeded from the first social state of the demo data, changed
// by each request, and seen by the page as the snapshot it makes. Other players answer through
// the follow-ups a change asks for, which the domain plays a moment later.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orlume/core/result.hpp"
#include "orlume/social/action.hpp"
#include "orlume/social/reply.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::stand_in::domains {

namespace soc = auth::social;  // the social records

class SocialWorld;

// Something another player does a moment after the demo player acted.
struct FollowUp {
  std::chrono::milliseconds after{};
  std::function<void(SocialWorld&)> act;
};

class SocialWorld {
 public:
  // The world as the demo data's first state shows it; `me` is the signed-in player.
  SocialWorld(const soc::Snapshot& seed, soc::friends::Player me);

  // Answers one request, changing the world; a refusal is the problem the page receives.
  Result<soc::Reply, soc::Problem> act(const soc::Action& action);
  // What the other players do in answer, to be played a moment later.
  std::vector<FollowUp> take_follow_ups();

  [[nodiscard]] soc::Snapshot snapshot() const;
  // The next state is a new one: its revision is greater.
  void next_revision() { ++revision_; }

  // ---- what other players and the daemon do on their own ----
  // `from` sends the demo player a direct message.
  void receive_message(const std::string& from, std::string text);
  // `from` invites the demo player into a party, playing `game` or just together.
  void receive_party_invitation(const std::string& from, std::optional<soc::parties::InvitedGame> game);
  void ask_consent(soc::consent::ConsentPresentation prompt);
  void navigate(std::string request_id, link::Link to);
  // Asks for a party sheet over the game, as a game does when the player opens its party overlay.
  void present_party(soc::presentation::PartyPresentation sheet);
  [[nodiscard]] bool knows_friend(std::string_view player_id) const;

  // The handlers of each kind, one per request kind with members (social_actions.cpp).
  using Outcome = Result<soc::Reply, soc::Problem>;
  Outcome operator()(const soc::action::Refresh&);
  Outcome operator()(const soc::action::RequestFriend&);
  Outcome operator()(const soc::action::AnswerFriendRequest&);
  Outcome operator()(const soc::action::RemoveFriend&);
  Outcome operator()(const soc::action::Block&);
  Outcome operator()(const soc::action::Unblock&);
  Outcome operator()(const soc::action::LookupHandle&);
  Outcome operator()(const soc::action::ResolveFriendCode&);
  Outcome operator()(const soc::action::FriendCode&);
  Outcome operator()(const soc::action::RotateFriendCode&);
  Outcome operator()(const soc::action::RevokeFriendCode&);
  Outcome operator()(const soc::action::SetShareActivity&);
  Outcome operator()(const soc::action::Rivals&);
  Outcome operator()(const soc::action::RequestRival&);
  Outcome operator()(const soc::action::AnswerRivalRequest&);
  Outcome operator()(const soc::action::EndRivalry&);
  Outcome operator()(const soc::action::CompareRival&);
  Outcome operator()(const soc::action::CreateParty&);
  Outcome operator()(const soc::action::InviteToParty&);
  Outcome operator()(const soc::action::AcceptPartyInvitation&);
  Outcome operator()(const soc::action::DeclinePartyInvitation&);
  Outcome operator()(const soc::action::WithdrawPartyInvitation&);
  Outcome operator()(const soc::action::PartyInvitation&);
  Outcome operator()(const soc::action::JoinFriendParty&);
  Outcome operator()(const soc::action::CurrentParty&);
  Outcome operator()(const soc::action::Party&);
  Outcome operator()(const soc::action::LeaveParty&);
  Outcome operator()(const soc::action::DisbandParty&);
  Outcome operator()(const soc::action::KickPartyMember&);
  Outcome operator()(const soc::action::TransferPartyLeader&);
  Outcome operator()(const soc::action::SetPartyActivity&);
  Outcome operator()(const soc::action::PartyChat&);
  Outcome operator()(const soc::action::SendPartyMessage&);
  Outcome operator()(const soc::action::Thread&);
  Outcome operator()(const soc::action::ThreadAfter&);
  Outcome operator()(const soc::action::SendMessage&);
  Outcome operator()(const soc::action::RetryMessage&);
  Outcome operator()(const soc::action::DiscardMessage&);
  Outcome operator()(const soc::action::MarkRead&);
  Outcome operator()(const soc::action::Notifications&);
  Outcome operator()(const soc::action::ReadNotification&);
  Outcome operator()(const soc::action::DismissNotification&);
  Outcome operator()(const soc::action::Report&);
  Outcome operator()(const soc::action::PartyPresented&);
  Outcome operator()(const soc::action::DecideConsent&);
  Outcome operator()(const soc::action::GameMicrophone&);
  Outcome operator()(const soc::action::SetGameMicrophone&);

 private:
  struct Conversation {
    soc::friends::Player peer;
    std::vector<soc::messages::DirectMessage> messages;  // oldest first
    std::int64_t last_read = 0;
  };

  // ---- looking things up ----
  [[nodiscard]] const soc::friends::Player* player(std::string_view id) const;
  [[nodiscard]] soc::friends::Friend* friend_of(std::string_view id);
  [[nodiscard]] bool is_blocked(std::string_view id) const;
  [[nodiscard]] std::string relationship(std::string_view id) const;
  [[nodiscard]] bool leads_party() const;
  std::optional<soc::Problem> check_party(const std::string& party_id, std::uint64_t version) const;

  // ---- changing things ----
  std::string next_id(std::string_view prefix);
  void notify(soc::inbox::Subject subject, const soc::friends::Player& who,
              std::optional<soc::parties::InvitedGame> game = std::nullopt);
  void forget_player(std::string_view id);
  soc::messages::DirectMessage post(Conversation& conversation, const std::string& sender, std::string text);
  Conversation& conversation_with(const soc::friends::Player& peer);
  void join_party(soc::parties::Party party);
  void add_member(const soc::friends::Player& member);
  void post_party_chat(std::optional<std::string> sender, std::string text);
  void later(std::chrono::milliseconds after, std::function<void(SocialWorld&)> act);

  soc::friends::Player me_;
  soc::Snapshot base_;  // availability, presence setting and the prompts; lists live below
  std::vector<soc::friends::Player> directory_;  // every player the world knows
  std::vector<soc::friends::Friend> friends_;
  std::vector<soc::friends::FriendRequest> incoming_requests_;
  std::vector<soc::friends::FriendRequest> outgoing_requests_;
  std::vector<soc::friends::BlockedPlayer> blocked_;
  std::optional<soc::friends::FriendCode> friend_code_;
  std::vector<Conversation> conversations_;  // most recent first
  std::vector<soc::messages::Outgoing> outbox_;
  std::vector<soc::inbox::Notice> notices_;  // newest first
  std::optional<soc::parties::Party> party_;
  std::vector<soc::parties::Invitation> incoming_invitations_;
  std::vector<soc::parties::Invitation> outgoing_invitations_;
  std::vector<soc::parties::ChannelMessage> party_chat_;
  std::vector<soc::rivals::Rival> rivals_;
  std::vector<soc::rivals::Rival> rival_requests_in_;
  std::vector<soc::rivals::Rival> rival_requests_out_;
  std::map<std::string, soc::consent::GameMicrophone, std::less<>> microphones_;
  std::set<std::string, std::less<>> reported_;
  // Every cursor handed out, with the list it continues (a thread's, or the inbox) and where: a
  // cursor is read back only from here, never parsed, and only for its own list.
  struct HandedCursor {
    std::string list;
    std::int64_t before = 0;  // a thread's: the messages older than this sequence
    std::string after;        // the inbox's: the notices after this one
  };
  [[nodiscard]] const HandedCursor* handed(const std::string& cursor, std::string_view list) const;
  std::map<std::string, HandedCursor, std::less<>> cursors_;
  std::vector<FollowUp> follow_ups_;
  std::uint64_t revision_ = 0;
  std::uint64_t counter_ = 0;
};

// A moment in the demo: how long other players take to answer.
inline constexpr std::chrono::milliseconds kAnswerTakes{900};

}  // namespace orlume::stand_in::domains
