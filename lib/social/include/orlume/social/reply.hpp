/*
 * One struct for each kind of successful answer, gathered in the variant Reply. Reading picks the
 * alternative from "kind" and then applies that struct's describe; code that receives a Reply
 * visits it to find out which answer it got. Most payloads wrap a record from the friends,
 * messages, parties, inbox, rivals or consent headers. A refusal is not among the kinds, as it
 * travels separately as a Problem.
 */
#pragma once
// The daemon's successful answer to one social request, tagged by "kind": a name, or the kind's
// position. Every kind skips members it does not know; the page receives it written anew.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/consent.hpp"
#include "orlume/social/friends.hpp"
#include "orlume/social/inbox.hpp"
#include "orlume/social/messages.hpp"
#include "orlume/social/parties.hpp"
#include "orlume/social/rivals.hpp"

namespace orlume::auth::social {

namespace reply {

using friends::kRecord;

// Success with nothing to report. It has no members, so the tag alone, {"kind": "done"}, is the
// whole answer.
struct Done {};

// The member type must stay qualified: inside this struct a bare Player would name reply::Player
// itself, which is still incomplete. The same holds for the other replies that share a name with
// the record they wrap.
struct Player {
  friends::Player player;
  // Held as text and not as an enum, so any wording is accepted here and has to be interpreted
  // where it is used.
  std::optional<std::string> relationship{};
};
constexpr auto describe(json::tag<Player>) {
  return json::record<Player>("Player", kRecord, json::member("player", &Player::player),
                              json::member("relationship", &Player::relationship));
}

// An empty code is still a successful answer, so a caller must test it before showing it.
struct FriendCode {
  std::optional<friends::FriendCode> code{};
};
constexpr auto describe(json::tag<FriendCode>) {
  return json::record<FriendCode>("FriendCode", kRecord, json::member("code", &FriendCode::code));
}

// Being a success does not mean every invitation went out. An empty list says no failure was
// reported; otherwise each entry names a player and the problem for that player alone.
struct Invited {
  std::vector<parties::InviteFailure> failures{};
};
constexpr auto describe(json::tag<Invited>) {
  return json::record<Invited>("Invited", kRecord, json::member("failures", &Invited::failures));
}

// The record is nested under "invitation" and not merged into the reply, which keeps its own
// members, such as id and version, apart from the "kind" tag.
struct Invitation {
  parties::Invitation invitation;
};
constexpr auto describe(json::tag<Invitation>) {
  return json::record<Invitation>("Invitation", kRecord, json::member("invitation", &Invitation::invitation));
}

struct Party {
  parties::Party party;
};
constexpr auto describe(json::tag<Party>) {
  return json::record<Party>("Party", kRecord, json::member("party", &Party::party));
}

// The conversation id is optional here but plain in each ChannelMessage, so with no id at this
// level the messages list is the only other place to find one.
struct PartyChat {
  std::optional<std::string> conversation_id{};
  std::vector<parties::ChannelMessage> messages{};
};
constexpr auto describe(json::tag<PartyChat>) {
  return json::record<PartyChat>("PartyChat", kRecord,
                                 json::member("conversationId", &PartyChat::conversation_id),
                                 json::member("messages", &PartyChat::messages));
}

struct PartyMessage {
  parties::ChannelMessage message;
};
constexpr auto describe(json::tag<PartyMessage>) {
  return json::record<PartyMessage>("PartyMessage", kRecord, json::member("message", &PartyMessage::message));
}

// One stretch of a conversation. The cursor and the complete flag are separate members and nothing
// here ties them together, so do not derive one from the other. Complete starts as false, so a
// thread built by hand does not claim to be finished unless told so.
struct Thread {
  std::vector<messages::DirectMessage> messages{};
  std::optional<std::string> cursor{};
  bool complete = false;
};
constexpr auto describe(json::tag<Thread>) {
  return json::record<Thread>("Thread", kRecord, json::member("messages", &Thread::messages),
                              json::member("cursor", &Thread::cursor),
                              json::member("complete", &Thread::complete));
}

// Holds a full DirectMessage, with the sequence that places it in the conversation. Queued, in
// contrast, has only an id, so code that handles a send needs a branch for each.
struct Sent {
  messages::DirectMessage message;
};
constexpr auto describe(json::tag<Sent>) {
  return json::record<Sent>("Sent", kRecord, json::member("message", &Sent::message));
}

struct Queued {
  std::string id;
};
constexpr auto describe(json::tag<Queued>) {
  return json::record<Queued>("Queued", kRecord, json::member("id", &Queued::id));
}

// The value matches Conversation::last_read_sequence in type and JSON name, so it can be stored
// there as it is.
struct Read {
  std::int64_t last_read_sequence = 0;
};
constexpr auto describe(json::tag<Read>) {
  return json::record<Read>("Read", kRecord, json::member("lastReadSequence", &Read::last_read_sequence));
}

// Has a cursor like Thread but no complete flag, so an end-of-list test written for Thread does
// not carry over.
struct Notifications {
  std::vector<inbox::Notice> items{};
  std::optional<std::string> cursor{};
};
constexpr auto describe(json::tag<Notifications>) {
  return json::record<Notifications>("Notifications", kRecord, json::member("items", &Notifications::items),
                                     json::member("cursor", &Notifications::cursor));
}

struct Reported {
  bool already_open = false;
};
constexpr auto describe(json::tag<Reported>) {
  return json::record<Reported>("Reported", kRecord, json::member("alreadyOpen", &Reported::already_open));
}

// Three lists of the same type, told apart only by the member they sit in. The social:: prefix
// keeps the namespace rivals distinct from the member rivals.
struct Rivals {
  std::vector<social::rivals::Rival> rivals{};
  std::vector<social::rivals::Rival> incoming{};
  std::vector<social::rivals::Rival> outgoing{};
};
constexpr auto describe(json::tag<Rivals>) {
  return json::record<Rivals>("Rivals", kRecord, json::member("rivals", &Rivals::rivals),
                              json::member("incoming", &Rivals::incoming),
                              json::member("outgoing", &Rivals::outgoing));
}

struct Comparison {
  rivals::Comparison comparison;
};
constexpr auto describe(json::tag<Comparison>) {
  return json::record<Comparison>("Comparison", kRecord, json::member("comparison", &Comparison::comparison));
}

// An empty microphone is a valid answer and must be checked for before use.
struct GameMicrophone {
  std::optional<consent::GameMicrophone> microphone{};
};
constexpr auto describe(json::tag<GameMicrophone>) {
  return json::record<GameMicrophone>("GameMicrophone", kRecord,
                                      json::member("microphone", &GameMicrophone::microphone));
}

}  // namespace reply

// Deriving from std::variant gives the union a type of its own for describe to be found by, and
// the inherited constructors let any payload convert to a Reply. A default-constructed Reply holds
// Done, the first alternative; putting another type first would change that.
struct Reply : std::variant<reply::Done, reply::Player, reply::FriendCode, reply::Invited, reply::Invitation,
                            reply::Party, reply::PartyChat, reply::PartyMessage, reply::Thread, reply::Sent,
                            reply::Queued, reply::Read, reply::Notifications, reply::Reported, reply::Rivals,
                            reply::Comparison, reply::GameMicrophone> {
  using variant::variant;
};

constexpr auto describe(json::tag<Reply>) {
  using namespace reply;
  // With the index form, a kind's position in this list is part of the format: inserting one in
  // the middle renumbers those after it. Add new kinds at the end, here and in the variant above,
  // so that the two lists stay in the same order.
  return json::internally_tagged<Reply>(
      "Reply", "kind", json::array_form | json::index_form, json::kind<Done>("done"),
      json::kind<Player>("player"), json::kind<FriendCode>("friend_code"), json::kind<Invited>("invited"),
      json::kind<Invitation>("invitation"), json::kind<Party>("party"), json::kind<PartyChat>("party_chat"),
      json::kind<PartyMessage>("party_message"), json::kind<Thread>("thread"), json::kind<Sent>("sent"),
      json::kind<Queued>("queued"), json::kind<Read>("read"), json::kind<Notifications>("notifications"),
      json::kind<Reported>("reported"), json::kind<Rivals>("rivals"), json::kind<Comparison>("comparison"),
      json::kind<GameMicrophone>("game_microphone"));
}

}  // namespace orlume::auth::social
