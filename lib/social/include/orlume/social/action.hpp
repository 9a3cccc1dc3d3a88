/*
 * Gives every social operation a plain struct for its arguments and, where it has arguments, a
 * constexpr describe overload that maps the fields to JSON member names. Action joins the structs
 * in one variant, and its own describe ties each alternative to a kind name. Reading therefore
 * goes from the kind name to an alternative, and from there to that struct's describe. Only data
 * and descriptions live here: nothing carries out a request or judges an id, a version or a text.
 * A new kind needs its struct, a place in the variant and an entry in Action's describe.
 */
#pragma once
// The one social request: every social operation the page, or the application itself, asks of the
// daemon is one kind of Action, tagged by "kind" (a name, never a position). Kinds without members
// ignore any further member; the others are read strictly. Also read as [kind, member values...].

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/consent.hpp"
#include "orlume/social/friends.hpp"
#include "orlume/social/inbox.hpp"
#include "orlume/social/parties.hpp"

namespace orlume::auth::social {

namespace action {

// There is no describe for this struct because it has no members; Action's describe registers it
// by name alone, as it does FriendCode, Rivals, CreateParty and CurrentParty. As the variant's
// first alternative it is also what a default-built Action holds.
struct Refresh {};
struct RequestFriend {
  std::string player_id;
};
// The unnamed tag argument only selects the overload, so no RequestFriend object is needed to get
// its description. Function and struct share a namespace, which lets argument-dependent lookup
// find the function through the tag's template argument; moving one of them away would break that
// lookup.
constexpr auto describe(json::tag<RequestFriend>) {
  // Member names are the wire format and are independent of the C++ field names, so player_id can
  // be renamed freely but "playerId" cannot.
  return json::record<RequestFriend>("RequestFriend", json::strict,
                                     json::member("playerId", &RequestFriend::player_id));
}
struct AnswerFriendRequest {
  std::string player_id;
  // accept is also the enum's zero value, so Answer{} gives the same result as this initialiser.
  // Code that builds the request in C++ has to set decline or cancel explicitly.
  friends::Answer answer = friends::Answer::accept;
};
constexpr auto describe(json::tag<AnswerFriendRequest>) {
  // The order of the members matters as well as their names, because Action also accepts an array:
  // ["answer_friend_request", "p1", "decline"] puts "p1" in player_id and decline in answer.
  // Swapping the two entries would leave the object form intact and break the array form.
  return json::record<AnswerFriendRequest>("AnswerFriendRequest", json::strict,
                                           json::member("playerId", &AnswerFriendRequest::player_id),
                                           json::member("answer", &AnswerFriendRequest::answer));
}
// Has the same shape as Block, Unblock, EndRivalry and CompareRival. They must stay separate types
// and not become aliases of one struct, since the type of the alternative is what tells the
// operations apart.
struct RemoveFriend {
  std::string player_id;
};
constexpr auto describe(json::tag<RemoveFriend>) {
  return json::record<RemoveFriend>("RemoveFriend", json::strict,
                                    json::member("playerId", &RemoveFriend::player_id));
}
struct Block {
  std::string player_id;
};
constexpr auto describe(json::tag<Block>) {
  return json::record<Block>("Block", json::strict, json::member("playerId", &Block::player_id));
}
struct Unblock {
  std::string player_id;
};
constexpr auto describe(json::tag<Unblock>) {
  return json::record<Unblock>("Unblock", json::strict, json::member("playerId", &Unblock::player_id));
}
struct LookupHandle {
  // The struct puts no condition on the text: it does not trim it, fold its case or rule out an
  // empty string, so whoever handles the request must cope with those.
  std::string handle;
};
constexpr auto describe(json::tag<LookupHandle>) {
  return json::record<LookupHandle>("LookupHandle", json::strict,
                                    json::member("handle", &LookupHandle::handle));
}
struct ResolveFriendCode {
  // Unlike friends::FriendCode::code this is not optional, so a caller whose own code is absent
  // has nothing valid to copy from there.
  std::string code;
};
constexpr auto describe(json::tag<ResolveFriendCode>) {
  return json::record<ResolveFriendCode>("ResolveFriendCode", json::strict,
                                         json::member("code", &ResolveFriendCode::code));
}
// Shares its name with friends::FriendCode, which carries a code and a revision, while this one is
// only the question. Code that uses both namespaces has to qualify the name.
struct FriendCode {};
struct RotateFriendCode {
  // Same signed 64-bit type as friends::FriendCode::revision, so a revision read there can be sent
  // back without conversion.
  std::int64_t expected_revision = 0;
};
constexpr auto describe(json::tag<RotateFriendCode>) {
  return json::record<RotateFriendCode>(
      "RotateFriendCode", json::strict,
      json::member("expectedRevision", &RotateFriendCode::expected_revision));
}
struct RevokeFriendCode {
  // Named revision here and expectedRevision in RotateFriendCode. The two kinds are read strictly,
  // so a sender cannot use one name for both.
  std::int64_t revision = 0;
};
constexpr auto describe(json::tag<RevokeFriendCode>) {
  return json::record<RevokeFriendCode>("RevokeFriendCode", json::strict,
                                        json::member("revision", &RevokeFriendCode::revision));
}
struct SetShareActivity {
  // The wanted setting itself and not a toggle: sending true twice asks for the same state both
  // times.
  bool share_activity = false;
  // Corresponds in type to friends::PresenceSettings::revision. In the array form it comes after
  // the flag, as in ["set_share_activity", true, 4].
  std::int64_t expected_revision = 0;
};
constexpr auto describe(json::tag<SetShareActivity>) {
  return json::record<SetShareActivity>(
      "SetShareActivity", json::strict, json::member("shareActivity", &SetShareActivity::share_activity),
      json::member("expectedRevision", &SetShareActivity::expected_revision));
}
struct Rivals {};
struct RequestRival {
  std::string player_id;
  // An absent game and an empty string are different values here, so test for presence and not for
  // emptiness.
  std::optional<std::string> game_id{};
};
constexpr auto describe(json::tag<RequestRival>) {
  return json::record<RequestRival>("RequestRival", json::strict,
                                    json::member("playerId", &RequestRival::player_id),
                                    json::member("gameId", &RequestRival::game_id));
}
struct AnswerRivalRequest {
  std::string player_id;
  // Uses the same enum as friend requests, so both kinds accept the same three words, and a value
  // added to friends::Answer becomes readable in both at once.
  friends::Answer answer = friends::Answer::accept;
};
constexpr auto describe(json::tag<AnswerRivalRequest>) {
  return json::record<AnswerRivalRequest>("AnswerRivalRequest", json::strict,
                                          json::member("playerId", &AnswerRivalRequest::player_id),
                                          json::member("answer", &AnswerRivalRequest::answer));
}
struct EndRivalry {
  std::string player_id;
};
constexpr auto describe(json::tag<EndRivalry>) {
  return json::record<EndRivalry>("EndRivalry", json::strict,
                                  json::member("playerId", &EndRivalry::player_id));
}
struct CompareRival {
  std::string player_id;
};
constexpr auto describe(json::tag<CompareRival>) {
  return json::record<CompareRival>("CompareRival", json::strict,
                                    json::member("playerId", &CompareRival::player_id));
}
// Takes no players: the people to invite go in a separate InviteToParty request.
struct CreateParty {};
struct InviteToParty {
  // One request can name several players. The type keeps their order and allows an empty list as
  // well as repeated ids, so the handler has to deal with both.
  std::vector<std::string> player_ids{};
};
constexpr auto describe(json::tag<InviteToParty>) {
  return json::record<InviteToParty>("InviteToParty", json::strict,
                                     json::member("playerIds", &InviteToParty::player_ids));
}
struct AcceptPartyInvitation {
  std::string invitation_id;
  // The party kinds use an unsigned 64-bit version, whereas the revisions of the friend code,
  // presence and microphone kinds are signed. Keep the two apart when copying values, as a
  // negative number does not fit here.
  std::uint64_t version = 0;
  // Names a particular party by reference, or is absent. JoinFriendParty has a member with the
  // same wire name that is a plain bool, so the two cannot be filled by shared code.
  std::optional<parties::PartyRef> leave{};
};
constexpr auto describe(json::tag<AcceptPartyInvitation>) {
  return json::record<AcceptPartyInvitation>(
      "AcceptPartyInvitation", json::strict,
      json::member("invitationId", &AcceptPartyInvitation::invitation_id),
      json::member("version", &AcceptPartyInvitation::version),
      json::member("leave", &AcceptPartyInvitation::leave));
}
// Holds the same fields as WithdrawPartyInvitation, so only the type, and on the wire the kind
// name, tells declining from withdrawing. A mix-up in C++ still compiles, because both can be
// built from {"i1", 3}.
struct DeclinePartyInvitation {
  std::string invitation_id;
  std::uint64_t version = 0;
};
constexpr auto describe(json::tag<DeclinePartyInvitation>) {
  return json::record<DeclinePartyInvitation>(
      "DeclinePartyInvitation", json::strict,
      json::member("invitationId", &DeclinePartyInvitation::invitation_id),
      json::member("version", &DeclinePartyInvitation::version));
}
struct WithdrawPartyInvitation {
  std::string invitation_id;
  std::uint64_t version = 0;
};
constexpr auto describe(json::tag<WithdrawPartyInvitation>) {
  return json::record<WithdrawPartyInvitation>(
      "WithdrawPartyInvitation", json::strict,
      json::member("invitationId", &WithdrawPartyInvitation::invitation_id),
      json::member("version", &WithdrawPartyInvitation::version));
}
// Names an invitation without a version, unlike the accept, decline and withdraw kinds, so a
// caller that knows only the id can send it.
struct PartyInvitation {
  std::string invitation_id;
};
constexpr auto describe(json::tag<PartyInvitation>) {
  return json::record<PartyInvitation>("PartyInvitation", json::strict,
                                       json::member("invitationId", &PartyInvitation::invitation_id));
}
struct JoinFriendParty {
  std::string player_id;
  // A plain yes or no, false unless set; it does not say which party is meant, in contrast to
  // AcceptPartyInvitation::leave.
  bool leave = false;
};
constexpr auto describe(json::tag<JoinFriendParty>) {
  return json::record<JoinFriendParty>("JoinFriendParty", json::strict,
                                       json::member("playerId", &JoinFriendParty::player_id),
                                       json::member("leave", &JoinFriendParty::leave));
}
// Needs no id, so it can be asked before the caller knows one; Party below is the form for a known
// id.
struct CurrentParty {};
struct Party {
  std::string party_id;
};
constexpr auto describe(json::tag<Party>) {
  return json::record<Party>("Party", json::strict, json::member("partyId", &Party::party_id));
}
struct LeaveParty {
  std::string party_id;
  // The initial 0 is an ordinary value and not a mark for "unknown": the type has no way to say
  // that the version is missing. SetPartyActivity differs, as its version is optional.
  std::uint64_t version = 0;
};
constexpr auto describe(json::tag<LeaveParty>) {
  return json::record<LeaveParty>("LeaveParty", json::strict, json::member("partyId", &LeaveParty::party_id),
                                  json::member("version", &LeaveParty::version));
}
// Field for field the same as LeaveParty, so a wrong type name at a call site compiles and sends
// the other operation. Check the type and not just the arguments.
struct DisbandParty {
  std::string party_id;
  std::uint64_t version = 0;
};
constexpr auto describe(json::tag<DisbandParty>) {
  return json::record<DisbandParty>("DisbandParty", json::strict,
                                    json::member("partyId", &DisbandParty::party_id),
                                    json::member("version", &DisbandParty::version));
}
struct KickPartyMember {
  std::string party_id;
  std::uint64_t version = 0;
  // Sent as "memberId", not "playerId" as in the friend kinds. It comes last, after the version:
  // ["kick_party_member", "p1", 7, "m2"] is party p1, version 7, member m2.
  std::string member_id;
};
constexpr auto describe(json::tag<KickPartyMember>) {
  return json::record<KickPartyMember>("KickPartyMember", json::strict,
                                       json::member("partyId", &KickPartyMember::party_id),
                                       json::member("version", &KickPartyMember::version),
                                       json::member("memberId", &KickPartyMember::member_id));
}
// Takes the same three fields in the same order as KickPartyMember, so the member named here is
// told apart from one to be removed only by the kind.
struct TransferPartyLeader {
  std::string party_id;
  std::uint64_t version = 0;
  std::string member_id;
};
constexpr auto describe(json::tag<TransferPartyLeader>) {
  return json::record<TransferPartyLeader>("TransferPartyLeader", json::strict,
                                           json::member("partyId", &TransferPartyLeader::party_id),
                                           json::member("version", &TransferPartyLeader::version),
                                           json::member("memberId", &TransferPartyLeader::member_id));
}
struct SetPartyActivity {
  std::optional<std::string> party_id{};
  // Optional independently of party_id: the type allows a party without a version and a version
  // without a party, so a handler must check each one before using it.
  std::optional<std::uint64_t> version{};
  // An absent game is a value of its own and must not be turned into an empty string on the way.
  std::optional<std::string> game_id{};
};
constexpr auto describe(json::tag<SetPartyActivity>) {
  return json::record<SetPartyActivity>("SetPartyActivity", json::strict,
                                        json::member("partyId", &SetPartyActivity::party_id),
                                        json::member("version", &SetPartyActivity::version),
                                        json::member("gameId", &SetPartyActivity::game_id));
}
struct PartyChat {
  std::string party_id;
  // Absent means that no starting point was given, which is not the same as 0. ThreadAfter always
  // holds a number instead.
  std::optional<std::int64_t> after{};
};
constexpr auto describe(json::tag<PartyChat>) {
  return json::record<PartyChat>("PartyChat", json::strict, json::member("partyId", &PartyChat::party_id),
                                 json::member("after", &PartyChat::after));
}
struct SendPartyMessage {
  std::string party_id;
  // No length limit or check for empty text is expressed in this type.
  std::string text;
};
constexpr auto describe(json::tag<SendPartyMessage>) {
  return json::record<SendPartyMessage>("SendPartyMessage", json::strict,
                                        json::member("partyId", &SendPartyMessage::party_id),
                                        json::member("text", &SendPartyMessage::text));
}
struct Thread {
  std::string player_id;
  // A text cursor, absent when the caller has none. It is not interchangeable with the numeric
  // position in ThreadAfter.
  std::optional<std::string> cursor{};
};
constexpr auto describe(json::tag<Thread>) {
  return json::record<Thread>("Thread", json::strict, json::member("playerId", &Thread::player_id),
                              json::member("cursor", &Thread::cursor));
}
// Asks about the same kind of thread as Thread, but from a number and not from a text cursor. They
// are two kinds because one struct with both members would allow contradictory combinations.
struct ThreadAfter {
  std::string player_id;
  std::int64_t after = 0;
};
constexpr auto describe(json::tag<ThreadAfter>) {
  return json::record<ThreadAfter>("ThreadAfter", json::strict,
                                   json::member("playerId", &ThreadAfter::player_id),
                                   json::member("after", &ThreadAfter::after));
}
struct SendMessage {
  std::string player_id;
  // Addressed by player, whereas SendPartyMessage is addressed by party; the text member is the
  // same in both.
  std::string text;
};
constexpr auto describe(json::tag<SendMessage>) {
  return json::record<SendMessage>("SendMessage", json::strict,
                                   json::member("playerId", &SendMessage::player_id),
                                   json::member("text", &SendMessage::text));
}
struct RetryMessage {
  // Identifies a message, not a player. Neither the text nor the recipient travels with the
  // request, so the handler must already be able to find the message by this id.
  std::string id;
};
constexpr auto describe(json::tag<RetryMessage>) {
  return json::record<RetryMessage>("RetryMessage", json::strict, json::member("id", &RetryMessage::id));
}
struct DiscardMessage {
  std::string id;
};
constexpr auto describe(json::tag<DiscardMessage>) {
  return json::record<DiscardMessage>("DiscardMessage", json::strict,
                                      json::member("id", &DiscardMessage::id));
}
struct MarkRead {
  std::string player_id;
  // Signed 64-bit like ThreadAfter::after. The initial 0 is just a number, with no separate way to
  // say that nothing has been read.
  std::int64_t sequence = 0;
};
constexpr auto describe(json::tag<MarkRead>) {
  return json::record<MarkRead>("MarkRead", json::strict, json::member("playerId", &MarkRead::player_id),
                                json::member("sequence", &MarkRead::sequence));
}
struct Notifications {
  // The only member, and an optional one, so a default-built request is complete and carries no
  // cursor.
  std::optional<std::string> cursor{};
};
constexpr auto describe(json::tag<Notifications>) {
  return json::record<Notifications>("Notifications", json::strict,
                                     json::member("cursor", &Notifications::cursor));
}
struct ReadNotification {
  // The same shape as DismissNotification, with the difference carried by the kind alone. The id
  // corresponds to inbox::Notice::id.
  std::string id;
};
constexpr auto describe(json::tag<ReadNotification>) {
  return json::record<ReadNotification>("ReadNotification", json::strict,
                                        json::member("id", &ReadNotification::id));
}
struct DismissNotification {
  std::string id;
};
constexpr auto describe(json::tag<DismissNotification>) {
  return json::record<DismissNotification>("DismissNotification", json::strict,
                                           json::member("id", &DismissNotification::id));
}
struct Report {
  // A nested record with its own describe, also strict and also readable as an array, so the kind
  // of thing reported and its id stay together as one value.
  inbox::ReportTarget target;
  // Free text as far as this type goes, while the kind inside target is limited to the values of
  // inbox::ReportKind.
  std::string reason;
  std::optional<std::string> details{};
};
constexpr auto describe(json::tag<Report>) {
  return json::record<Report>("Report", json::strict, json::member("target", &Report::target),
                              json::member("reason", &Report::reason),
                              json::member("details", &Report::details));
}
struct PartyPresented {
  std::string request_id;
  // False until set, so a request built with only the id does not claim that anything was shown.
  bool presented = false;
};
constexpr auto describe(json::tag<PartyPresented>) {
  return json::record<PartyPresented>("PartyPresented", json::strict,
                                      json::member("requestId", &PartyPresented::request_id),
                                      json::member("presented", &PartyPresented::presented));
}
struct DecideConsent {
  std::string request_id;
  // The initialiser is needed: allow is the enum's zero value, so ConsentDecision{} would grant.
  // With dismiss, a request whose decision was never set neither allows nor declines.
  consent::ConsentDecision decision = consent::ConsentDecision::dismiss;
};
constexpr auto describe(json::tag<DecideConsent>) {
  return json::record<DecideConsent>("DecideConsent", json::strict,
                                     json::member("requestId", &DecideConsent::request_id),
                                     json::member("decision", &DecideConsent::decision));
}
// Only names the game. consent::GameMicrophone has the same short name and carries the state and
// its revision, so qualify the name where both are visible.
struct GameMicrophone {
  std::string game_id;
};
constexpr auto describe(json::tag<GameMicrophone>) {
  return json::record<GameMicrophone>("GameMicrophone", json::strict,
                                      json::member("gameId", &GameMicrophone::game_id));
}
struct SetGameMicrophone {
  std::string game_id;
  // A bool, while consent::GameMicrophone::state is text with more than two values in use, so a
  // state read there has to be mapped to on or off and cannot be copied.
  bool on = false;
  // Matches the type of consent::GameMicrophone::revision.
  std::int64_t expected_revision = 0;
};
constexpr auto describe(json::tag<SetGameMicrophone>) {
  return json::record<SetGameMicrophone>(
      "SetGameMicrophone", json::strict, json::member("gameId", &SetGameMicrophone::game_id),
      json::member("on", &SetGameMicrophone::on),
      json::member("expectedRevision", &SetGameMicrophone::expected_revision));
}

}  // namespace action

// A struct of its own and not an alias, so that describe(json::tag<Action>) can be found in this
// namespace; an alias would only be a std::variant over types in action. The inherited
// constructors let an alternative convert straight to an Action, for example
// Action{action::Block{"p1"}}.
struct Action
    : std::variant<action::Refresh, action::RequestFriend, action::AnswerFriendRequest, action::RemoveFriend,
                   action::Block, action::Unblock, action::LookupHandle, action::ResolveFriendCode,
                   action::FriendCode, action::RotateFriendCode, action::RevokeFriendCode,
                   action::SetShareActivity, action::Rivals, action::RequestRival, action::AnswerRivalRequest,
                   action::EndRivalry, action::CompareRival, action::CreateParty, action::InviteToParty,
                   action::AcceptPartyInvitation, action::DeclinePartyInvitation,
                   action::WithdrawPartyInvitation, action::PartyInvitation, action::JoinFriendParty,
                   action::CurrentParty, action::Party, action::LeaveParty, action::DisbandParty,
                   action::KickPartyMember, action::TransferPartyLeader, action::SetPartyActivity,
                   action::PartyChat, action::SendPartyMessage, action::Thread, action::ThreadAfter,
                   action::SendMessage, action::RetryMessage, action::DiscardMessage, action::MarkRead,
                   action::Notifications, action::ReadNotification, action::DismissNotification,
                   action::Report, action::PartyPresented, action::DecideConsent, action::GameMicrophone,
                   action::SetGameMicrophone> {
  using variant::variant;
};

// The using directive makes the action names visible as if they were declared in the social
// namespace. A type added there with the same name as a kind would make the name ambiguous in this
// function.
constexpr auto describe(json::tag<Action>) {
  using namespace action;
  // Binds names to types, so the strings are what senders depend on. {"kind": "block", "playerId":
  // "p1"} and ["block", "p1"] both give a Block with player_id "p1". Keep this list in step with
  // the variant above when a kind is added or removed.
  return json::internally_tagged<Action>(
      "Action", "kind", json::array_form, json::kind<Refresh>("refresh"),
      json::kind<RequestFriend>("request_friend"), json::kind<AnswerFriendRequest>("answer_friend_request"),
      json::kind<RemoveFriend>("remove_friend"), json::kind<Block>("block"), json::kind<Unblock>("unblock"),
      json::kind<LookupHandle>("lookup_handle"), json::kind<ResolveFriendCode>("resolve_friend_code"),
      json::kind<FriendCode>("friend_code"), json::kind<RotateFriendCode>("rotate_friend_code"),
      json::kind<RevokeFriendCode>("revoke_friend_code"), json::kind<SetShareActivity>("set_share_activity"),
      json::kind<Rivals>("rivals"), json::kind<RequestRival>("request_rival"),
      json::kind<AnswerRivalRequest>("answer_rival_request"), json::kind<EndRivalry>("end_rivalry"),
      json::kind<CompareRival>("compare_rival"), json::kind<CreateParty>("create_party"),
      json::kind<InviteToParty>("invite_to_party"),
      json::kind<AcceptPartyInvitation>("accept_party_invitation"),
      json::kind<DeclinePartyInvitation>("decline_party_invitation"),
      json::kind<WithdrawPartyInvitation>("withdraw_party_invitation"),
      json::kind<PartyInvitation>("party_invitation"), json::kind<JoinFriendParty>("join_friend_party"),
      json::kind<CurrentParty>("current_party"), json::kind<Party>("party"),
      json::kind<LeaveParty>("leave_party"), json::kind<DisbandParty>("disband_party"),
      json::kind<KickPartyMember>("kick_party_member"),
      json::kind<TransferPartyLeader>("transfer_party_leader"),
      json::kind<SetPartyActivity>("set_party_activity"), json::kind<PartyChat>("party_chat"),
      json::kind<SendPartyMessage>("send_party_message"), json::kind<Thread>("thread"),
      json::kind<ThreadAfter>("thread_after"), json::kind<SendMessage>("send_message"),
      json::kind<RetryMessage>("retry_message"), json::kind<DiscardMessage>("discard_message"),
      json::kind<MarkRead>("mark_read"), json::kind<Notifications>("notifications"),
      json::kind<ReadNotification>("read_notification"),
      json::kind<DismissNotification>("dismiss_notification"), json::kind<Report>("report"),
      json::kind<PartyPresented>("party_presented"), json::kind<DecideConsent>("decide_consent"),
      json::kind<GameMicrophone>("game_microphone"), json::kind<SetGameMicrophone>("set_game_microphone"));
}

}  // namespace orlume::auth::social
