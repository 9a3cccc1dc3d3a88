// The social records read and written back by `orlume-probe record`, exactly as the system reads
// them at their boundaries: one table per family, malformed forms beside good ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/record_cases.hpp"

namespace {

// One row of a table. The label why tells which rule the row holds, input is the JSON text handed
// to the reader, and out is either "ok " with the value written back or "err " with the full error
// text. The record's name is not here because a table is about one record; expect_record adds it.
struct Case {
  const char* why;
  std::string input;
  std::string out;  // the probe's line without its newline
};

// One record's cases, run through the shared table runner.
void expect_record(const char* record, const std::vector<Case>& cases) {
  // Puts the shared record name between label and input, the order RecordCase takes its four parts
  // in. The rows are copied, so the caller's list may be a temporary, and the whole table goes to
  // the runner in one call.
  std::vector<orlume::testing::RecordCase> table;
  for (const Case& c : cases) table.push_back({c.why, record, c.input, c.out});
  orlume::testing::expect_record_cases(table);
}

// "one of `a`, `b`, ..." as the reader lists three or more names.
std::string one_of(const std::vector<std::string>& names) {
  // The first name gets just its opening backtick, later ones a comma and a blank before it, so
  // accept, decline and cancel come out as "one of `accept`, `decline`, `cancel`". The reader
  // words shorter lists differently, "expected `playerId`" for one key and "`partyId` or
  // `version`" for two, so the tables write those out by hand.
  std::string text = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "`" : ", `") + names[i] + "`";
  return text;
}

// The order counts as much as the names: the error for an unknown kind lists them in this sequence
// and is compared as whole text. A new action needs its name at the matching place here and the
// count of 47 in the request test raised with it.
const std::vector<std::string> kActionKinds = {"refresh",
                                               "request_friend",
                                               "answer_friend_request",
                                               "remove_friend",
                                               "block",
                                               "unblock",
                                               "lookup_handle",
                                               "resolve_friend_code",
                                               "friend_code",
                                               "rotate_friend_code",
                                               "revoke_friend_code",
                                               "set_share_activity",
                                               "rivals",
                                               "request_rival",
                                               "answer_rival_request",
                                               "end_rivalry",
                                               "compare_rival",
                                               "create_party",
                                               "invite_to_party",
                                               "accept_party_invitation",
                                               "decline_party_invitation",
                                               "withdraw_party_invitation",
                                               "party_invitation",
                                               "join_friend_party",
                                               "current_party",
                                               "party",
                                               "leave_party",
                                               "disband_party",
                                               "kick_party_member",
                                               "transfer_party_leader",
                                               "set_party_activity",
                                               "party_chat",
                                               "send_party_message",
                                               "thread",
                                               "thread_after",
                                               "send_message",
                                               "retry_message",
                                               "discard_message",
                                               "mark_read",
                                               "notifications",
                                               "read_notification",
                                               "dismiss_notification",
                                               "report",
                                               "party_presented",
                                               "decide_consent",
                                               "game_microphone",
                                               "set_game_microphone"};

// Also in the reader's listing order. Three tables build their expected errors from it: the bare
// Problem, the problem of an invite failure and the problem of a consent prompt. No test asserts
// its length, so a name missing here shows up as a differing error text in those three places.
const std::vector<std::string> kProblems = {"sign_in_required",
                                            "age_restricted",
                                            "social_restricted",
                                            "not_found",
                                            "forbidden",
                                            "gone",
                                            "conflict",
                                            "idempotency_conflict",
                                            "already_in_party",
                                            "party_full",
                                            "party_locked",
                                            "not_party_leader",
                                            "game_not_found",
                                            "text_not_allowed",
                                            "rejected",
                                            "rate_limited",
                                            "invalid_request",
                                            "not_supported",
                                            "unavailable",
                                            "invalid_response",
                                            "storage_unavailable",
                                            "outbox_full"};

// Here the order has a second meaning, because a reply may give its kind as a position counted
// from zero: done is 0, invited is 3 and game_microphone is 16. A name put in the middle would
// move the positions of those after it, while one added at the end changes just the upper bound of
// 17 in the range error.
const std::vector<std::string> kReplyKinds = {
    "done",          "player",        "friend_code", "invited",    "invitation",     "party",
    "party_chat",    "party_message", "thread",      "sent",       "queued",         "read",
    "notifications", "reported",      "rivals",      "comparison", "game_microphone"};

// An object's tag may follow its members. A kind without members drops extras, while a kind with
// members fails on a key it lacks and lists its own keys, the tag not among them. In the array
// form the tag is not counted in the length: ["block","a","b"] has two elements after it and
// reports length 2, and ["request_rival","p"] reports 1. An optional member may be left out of an
// object but must stand as null in an array. Integers must be written as integers, so 3.0 is
// refused for a signed revision, and -1 for an unsigned version.
TEST(SocialRecords, TheRequestTakesItsTagAnywhereItsArrayFormAndRefusesWhatItsKindsDoNotHave) {
  ASSERT_EQ(kActionKinds.size(), 47u);
  const std::string target = R"({"kind":"user","id":"u"})";
  expect_record(
      "auth::social::Action",
      {
          {"a kind without members", R"({"kind":"refresh"})", R"(ok {"kind":"refresh"})"},
          {"a kind without members ignores further members", R"({"kind":"refresh","playerId":"p","x":[1]})",
           R"(ok {"kind":"refresh"})"},
          {"the tag after the members", R"({"playerId":"p","kind":"request_friend"})",
           R"(ok {"kind":"request_friend","playerId":"p"})"},
          {"a struct kind refuses a member it lacks, naming its one key",
           R"({"kind":"request_friend","playerId":"p","note":"x"})",
           "err unknown field `note`, expected `playerId`"},
          {"two keys", R"({"kind":"mark_read","playerId":"p","after":1})",
           "err unknown field `after`, expected `playerId` or `sequence`"},
          {"three keys", R"({"kind":"report","target":)" + target + R"(,"reason":"r","extra":1})",
           "err unknown field `extra`, expected " + one_of({"target", "reason", "details"})},
          {"keys match with their case", R"({"kind":"block","PlayerId":"p"})",
           "err unknown field `PlayerId`, expected `playerId`"},
          {"an empty object", "{}", "err missing field `kind`"},
          {"an empty array", "[]", "err missing field `kind`"},
          {"the tag given twice", R"({"kind":"refresh","kind":"refresh"})", "err duplicate field `kind`"},
          {"a kind name is matched with its case", R"({"kind":"Refresh"})",
           "err unknown variant `Refresh`, expected " + one_of(kActionKinds)},
          {"a kind is never a position", R"({"kind":1})",
           "err invalid type: integer `1`, expected variant identifier"},
          {"null", "null", "err invalid type: null, expected internally tagged enum Action"},
          {"the array form of a kind without members", R"(["refresh"])", R"(ok {"kind":"refresh"})"},
          {"which takes no further element", R"(["refresh",1])",
           "err invalid length 1, expected 0 elements in sequence"},
          {"the array form of a struct kind", R"(["request_friend","p"])",
           R"(ok {"kind":"request_friend","playerId":"p"})"},
          {"an optional member in the array form is given as null", R"(["request_rival","p",null])",
           R"(ok {"kind":"request_rival","playerId":"p","gameId":null})"},
          {"and may not be left off", R"(["request_rival","p"])",
           "err invalid length 1, expected struct variant Action::RequestRival with 2 elements"},
          {"one member", R"(["notifications"])",
           "err invalid length 0, expected struct variant Action::Notifications with 1 element"},
          {"one element too many", R"(["block","a","b"])",
           "err invalid length 2, expected 1 element in sequence"},
          {"an absent cursor is written as null", R"({"kind":"notifications"})",
           R"(ok {"kind":"notifications","cursor":null})"},
          {"a cursor of the wrong type", R"({"kind":"notifications","cursor":5})",
           "err invalid type: integer `5`, expected a string"},
          {"every member of set_party_activity is optional", R"({"kind":"set_party_activity"})",
           R"(ok {"kind":"set_party_activity","partyId":null,"version":null,"gameId":null})"},
          {"the first missing member in order is named", R"({"kind":"kick_party_member"})",
           "err missing field `partyId`"},
          {"and so", R"({"kind":"set_game_microphone","gameId":"g","on":true})",
           "err missing field `expectedRevision`"},
          {"a required boolean is not null", R"({"kind":"join_friend_party","playerId":"p","leave":null})",
           "err invalid type: null, expected a boolean"},
          {"the largest signed revision",
           R"({"kind":"rotate_friend_code","expectedRevision":9223372036854775807})",
           R"(ok {"kind":"rotate_friend_code","expectedRevision":9223372036854775807})"},
          {"one past it", R"({"kind":"rotate_friend_code","expectedRevision":9223372036854775808})",
           "err invalid value: integer `9223372036854775808`, expected i64"},
          {"a revision written with a fraction", R"({"kind":"mark_read","playerId":"p","sequence":3.0})",
           "err invalid type: floating point `3.0`, expected i64"},
          {"a negative party version", R"({"kind":"leave_party","partyId":"p","version":-1})",
           "err invalid value: integer `-1`, expected u64"},
          {"an answer is matched with its case",
           R"({"kind":"answer_friend_request","playerId":"p","answer":"Accept"})",
           "err unknown variant `Accept`, expected " + one_of({"accept", "decline", "cancel"})},
          {"a decision in its single-key form is written as its name",
           R"({"kind":"decide_consent","requestId":"r","decision":{"dismiss":null}})",
           R"(ok {"kind":"decide_consent","requestId":"r","decision":"dismiss"})"},
          {"the party left is read strictly",
           R"({"kind":"accept_party_invitation","invitationId":"i","version":1,"leave":{"partyId":"p","version":2,"x":1}})",
           "err unknown field `x`, expected `partyId` or `version`"},
          {"a report target is read strictly",
           R"({"kind":"report","target":{"kind":"user","id":"u","x":1},"reason":"r"})",
           "err unknown field `x`, expected `kind` or `id`"},
          {"a report target's kind is one of eight",
           R"({"kind":"report","target":{"kind":"player","id":"u"},"reason":"r"})",
           "err unknown variant `player`, expected " +
               one_of({"user", "direct_message", "channel_message", "idea", "idea_comment", "game", "comment",
                       "assistant_turn"})},
          {"a report without details", R"(["report",)" + target + R"(,"spam",null])",
           R"(ok {"kind":"report","target":{"kind":"user","id":"u"},"reason":"spam","details":null})"},
          {"a party member list", R"({"kind":"invite_to_party","playerIds":["a","a"]})",
           R"(ok {"kind":"invite_to_party","playerIds":["a","a"]})"},
      });
}

// A reply is read more loosely than a request: members its kind does not know are dropped, and the
// kind may be a number. Position 3 reads as invited and is written back by name; 17 is refused
// because the kinds end at 16. What is required stays required, so an invited reply needs its
// failures even when the list is empty. Members come out in a fixed order whatever order they came
// in, with null for an absent optional one. The read position is signed: -1 passes, and
// 9223372036854775808 is one more than the type holds.
TEST(SocialRecords, AReplyTakesItsKindByNameOrPositionAndReachesThePageWrittenAnew) {
  ASSERT_EQ(kReplyKinds.size(), 17u);
  expect_record(
      "auth::social::Reply",
      {
          {"the kind last, members in any order",
           R"({"relationship":"friend","player":{"displayName":"D","id":"p"},"kind":"player"})",
           R"(ok {"kind":"player","player":{"id":"p","displayName":"D","handle":null},"relationship":"friend"})"},
          {"members a kind does not know are dropped", R"({"kind":"done","items":[1],"x":null})",
           R"(ok {"kind":"done"})"},
          {"an absent optional member is written as null", R"({"kind":"friend_code"})",
           R"(ok {"kind":"friend_code","code":null})"},
          {"a kind by its position", R"({"failures":[],"kind":3})", R"(ok {"kind":"invited","failures":[]})"},
          {"a position past the last kind", R"({"kind":17})",
           "err invalid value: integer `17`, expected variant index 0 <= i < 17"},
          {"a kind name with its case", R"({"kind":"Done"})",
           "err unknown variant `Done`, expected " + one_of(kReplyKinds)},
          {"no kind", R"({"failures":[]})", "err missing field `kind`"},
          {"the array form", R"(["done"])", R"(ok {"kind":"done"})"},
          {"with one element too many", R"(["done",1])",
           "err invalid length 1, expected 0 elements in sequence"},
          {"a thread without complete", R"({"kind":"thread","messages":[]})", "err missing field `complete`"},
          {"an invited reply without failures", R"({"kind":"invited"})", "err missing field `failures`"},
          {"a read position below zero", R"({"kind":"read","lastReadSequence":-1})",
           R"(ok {"kind":"read","lastReadSequence":-1})"},
          {"one past the largest signed position",
           R"({"kind":"read","lastReadSequence":9223372036854775808})",
           "err invalid value: integer `9223372036854775808`, expected i64"},
          {"empty lists stay arrays", R"({"kind":"rivals","rivals":[],"incoming":[],"outgoing":[]})",
           R"(ok {"kind":"rivals","rivals":[],"incoming":[],"outgoing":[]})"},
          {"an invite failure's problem is one of the codes",
           R"({"kind":"invited","failures":[{"playerId":"p","problem":"busy"}]})",
           "err unknown variant `busy`, expected " + one_of(kProblems)},
      });
}

// Both accepted forms are written back as the bare name, so {"gone":null} and {"gone":{}} end as
// "gone". The object must have exactly one key; none and two give the same error. Names are
// compared as they stand, without trimming blanks. The number 18 would fall inside the 22 codes,
// so it is refused for its type and not for its range, in contrast to a reply's kind.
TEST(SocialRecords, ProblemAndAvailabilityAreBareNamesOrSingleKeyObjects) {
  expect_record("auth::social::Problem",
                {
                    {"a code", R"("party_full")", R"(ok "party_full")"},
                    {"a blank in front", R"(" party_full")",
                     R"(err unknown variant ` party_full`, expected )" + one_of(kProblems)},
                    {"the single-key form with null", R"({"gone":null})", R"(ok "gone")"},
                    {"the single-key form with an empty object", R"({"gone":{}})", R"(ok "gone")"},
                    {"two keys", R"({"gone":null,"conflict":null})",
                     "err invalid value: map, expected map with a single key"},
                    {"no key", "{}", "err invalid value: map, expected map with a single key"},
                    {"never a position", "18", "err invalid type: integer `18`, expected string or map"},
                });
  // The name offline does exist in PresenceState, but each value set knows just its own names:
  // here the error lists the six availabilities.
  expect_record("auth::social::Availability",
                {
                    {"a value", R"("failed")", R"(ok "failed")"},
                    {"a value of no set here", R"("offline")",
                     "err unknown variant `offline`, expected " +
                         one_of({"signed_out", "loading", "available", "age_restricted", "social_restricted",
                                 "failed"})},
                });
}

// A state with every list empty and every optional member absent.
const std::string kBareState =
    R"({"revision":1,"availability":"available","live":true,"friends":[],"incomingRequests":[],"outgoingRequests":[],)"
    R"("blocked":[],"incomingInvitations":[],"outgoingInvitations":[],"conversations":[],"outbox":[],)"
    R"("messagesUnread":0,"inboxUnread":0,"messagesRevision":0,"partyChatRevision":0,"inboxRevision":0)";
// What the writer makes of the bare state. The members the input left out, playerId, problem,
// presenceSettings, party, presentation and consent, appear as null at their fixed places, and an
// absent navigation does not appear. Like the input above it, the text lacks its closing brace, so
// that a row can add a member before closing it.
const std::string kBareWritten =
    R"({"revision":1,"availability":"available","playerId":null,"problem":null,"live":true,"friends":[],)"
    R"("incomingRequests":[],"outgoingRequests":[],"blocked":[],"presenceSettings":null,"party":null,)"
    R"("incomingInvitations":[],"outgoingInvitations":[],"conversations":[],"outbox":[],"messagesUnread":0,)"
    R"("inboxUnread":0,"messagesRevision":0,"partyChatRevision":0,"inboxRevision":0,"presentation":null,"consent":null)";

// Changes the first occurrence and no later one. The part has to occur in the text: find would
// otherwise return npos, and replace throws std::out_of_range for a start past the end. The text
// is taken by value, so the constants stay as they are for the next row.
std::string replaced(std::string text, const std::string& part, const std::string& by) {
  return text.replace(text.find(part), part.size(), by);
}

// Supplies the comma in front and the brace behind, so members is given without either and must
// not be empty. It suits members the bare state lacks; one that is already there, such as outbox,
// goes through replaced instead, as the key would otherwise stand twice.
std::string state_with(const std::string& members) {
  return kBareState + "," + members + "}";
}

// The state itself ignores members it does not know, so newCounter leaves the output equal to the
// bare one, but a bad part anywhere inside fails the whole read and no partial state comes back.
// An outbox entry is strict, and one extra key in it is enough. The error is the part's own text
// with no path in front: a consent problem of busy reads just as it would for a bare Problem.
// Lists may be empty but not left out, and of several missing ones the first, friends, is named. A
// navigation that is present is written last.
TEST(SocialRecords, TheStateWritesEveryMemberButAnAbsentNavigationAndFailsWholeOnAnyBadPart) {
  expect_record(
      "auth::social::Snapshot",
      {
          {"every optional member absent", kBareState + "}", "ok " + kBareWritten + "}"},
          {"a member it does not know", state_with(R"("newCounter":4)"), "ok " + kBareWritten + "}"},
          {"a null navigation", state_with(R"("navigation":null)"), "ok " + kBareWritten + "}"},
          {"a navigation prompt",
           state_with(R"("navigation":{"link":{"kind":"page","page":"party"},"requestId":"n-1"})"),
           "ok " + kBareWritten +
               R"(,"navigation":{"requestId":"n-1","link":{"kind":"page","page":"party"}}})"},
          {"a list left out", R"({"revision":1,"availability":"available","live":true})",
           "err missing field `friends`"},
          {"a strict outbox entry with one member more makes the whole state unreadable",
           replaced(
               kBareState + "}", R"("outbox":[])",
               R"("outbox":[{"id":"o","peerId":"p","text":"t","createdAt":"c","failure":null,"sent":true}])"),
           "err unknown field `sent`, expected " + one_of({"id", "peerId", "text", "createdAt", "failure"})},
          {"a sheet outside the five",
           state_with(R"("presentation":{"requestId":"r","gameId":"g","sheet":"lobby"})"),
           "err unknown variant `lobby`, expected " +
               one_of({"invite_friends", "room", "friends", "profile", "chat"})},
          {"a link that does not read", state_with(R"("navigation":{"requestId":"n","link":"home"})"),
           "err invalid type: string \"home\", expected internally tagged enum Link"},
          {"a consent prompt's problem outside the codes",
           state_with(
               R"("consent":{"requestId":"c","gameId":"g","gameName":"G","permissions":[],"problem":"busy","microphone":true})"),
           "err unknown variant `busy`, expected " + one_of(kProblems)},
      });
}

// The two optional members are written differently when absent: player stays as null, while game
// loses its key, and a null game counts as absent. A notice ignores unknown members such as x. Its
// array form has no tag, so the length in an error counts each element from the first: four
// elements report 4 and seven report 7, against the six it takes. Both optional members must stand
// there as null. A game given with its id alone is written with a null title. The subject text is
// shared by the rows, so they differ only in the members around it.
TEST(SocialRecords, InboxNoticesLeaveOutAnAbsentGameAndTheirSubjectsTakeAPosition) {
  const std::string subject = R"({"kind":"direct_message","playerId":"p"})";
  expect_record(
      "auth::social::inbox::Notice",
      {
          {"neither player nor game",
           R"({"id":"n","subject":)" + subject + R"(,"createdAt":"t","read":false})",
           R"(ok {"id":"n","subject":{"kind":"direct_message","playerId":"p"},"createdAt":"t","read":false,"player":null})"},
          {"a null game is no game",
           R"({"id":"n","subject":)" + subject + R"(,"createdAt":"t","read":true,"game":null,"x":1})",
           R"(ok {"id":"n","subject":{"kind":"direct_message","playerId":"p"},"createdAt":"t","read":true,"player":null})"},
          {"a game",
           R"({"id":"n","subject":)" + subject + R"(,"createdAt":"t","read":true,"game":{"id":"g"}})",
           R"(ok {"id":"n","subject":{"kind":"direct_message","playerId":"p"},"createdAt":"t","read":true,"player":null,"game":{"id":"g","title":null}})"},
          {"without read", R"({"id":"n","subject":)" + subject + R"(,"createdAt":"t"})",
           "err missing field `read`"},
          {"read as a string", R"({"id":"n","subject":)" + subject + R"(,"createdAt":"t","read":"no"})",
           "err invalid type: string \"no\", expected a boolean"},
          {"the array form", R"(["n",)" + subject + R"(,"t",false,null,null])",
           R"(ok {"id":"n","subject":{"kind":"direct_message","playerId":"p"},"createdAt":"t","read":false,"player":null})"},
          {"too short", R"(["n",)" + subject + R"(,"t",false])",
           "err invalid length 4, expected struct Notice with 6 elements"},
          {"too long", R"(["n",)" + subject + R"(,"t",false,null,null,1])",
           "err invalid length 7, expected 6 elements in sequence"},
      });
  // The position may come after the members it decides about: 3 makes this a comment_reply, so
  // playerId, gameId and commentId are kept and x is dropped. It is written back by name and in
  // front. The ten kinds have the positions 0 to 9, which makes 10 the first one refused. Without
  // commentId the same kind fails, since each of its three members is required.
  expect_record(
      "auth::social::inbox::Subject",
      {
          {"a position, standing last", R"({"playerId":"p","gameId":"g","commentId":"c","x":1,"kind":3})",
           R"(ok {"kind":"comment_reply","playerId":"p","gameId":"g","commentId":"c"})"},
          {"a missing member", R"({"kind":"comment_reply","playerId":"p","gameId":"g"})",
           "err missing field `commentId`"},
          {"a position past the last", R"({"kind":10,"playerId":"p"})",
           "err invalid value: integer `10`, expected variant index 0 <= i < 10"},
      });
  // Strict also when it stands alone, unlike a Subject. Its kind is listed among the expected
  // keys, whereas the errors of a request leave the tag out. With both members missing, kind is
  // the one named; with just id missing, it is id.
  expect_record("auth::social::inbox::ReportTarget",
                {
                    {"a third member", R"({"kind":"idea","id":"i","why":1})",
                     "err unknown field `why`, expected `kind` or `id`"},
                    {"an empty object", "{}", "err missing field `kind`"},
                    {"only the kind", R"({"kind":"game"})", "err missing field `id`"},
                });
  // The name is the last of the eight that a report target's kind can have. As with a Problem, the
  // object form is accepted on reading and the bare name is written.
  expect_record("auth::social::inbox::ReportKind",
                {
                    {"the single-key form", R"({"assistant_turn":null})", R"(ok "assistant_turn")"},
                });
}

// The value sets come first and follow the same rules as Problem, with a different rule shown on
// each: letter case for PresenceState, no positions for Direction, the object form for Answer. The
// records after them show which absent members are written as null and which lose their key, and
// that a PartyRef refuses a member it does not know.
TEST(SocialRecords, FriendsMessagesAndPartiesReadTheirValueSetsAndTheirStrictRecords) {
  expect_record("auth::social::friends::PresenceState",
                {
                    {"a value", R"("online")", R"(ok "online")"},
                    {"with a capital", R"("Online")",
                     "err unknown variant `Online`, expected " + one_of({"playing", "online", "offline"})},
                });
  // Zero would be in range for a set with even one value, so this error is about the type: value
  // sets take a string or a map, and a number is refused before its size matters.
  expect_record("auth::social::friends::Direction",
                {
                    {"never a position", "0", "err invalid type: integer `0`, expected string or map"},
                });
  // The empty object inside carries nothing and leaves no trace in the output. An
  // answer_friend_request takes its answer from the names accept, decline and cancel, so this form
  // collapses to one of those three.
  expect_record("auth::social::friends::Answer",
                {
                    {"the single-key form", R"({"decline":{}})", R"(ok "decline")"},
                });
  // In the array form an element's place decides its meaning, and this holds for embedded records
  // too: ["p","P",null] becomes id, displayName and handle, and ["playing","g",null] becomes
  // state, gameId and gameTitle. The output is written as objects throughout. An absent presence
  // or since is kept as null, so a page finds both keys in each case.
  expect_record(
      "auth::social::friends::Friend",
      {
          {"only the player", R"({"player":{"id":"p","displayName":"P","handle":"h"}})",
           R"(ok {"player":{"id":"p","displayName":"P","handle":"h"},"presence":null,"since":null})"},
          {"the array form of an embedded record", R"([["p","P",null],["playing","g",null],null])",
           R"(ok {"player":{"id":"p","displayName":"P","handle":null},"presence":{"state":"playing","gameId":"g","gameTitle":null},"since":null})"},
      });
  // The failure key is written in both cases, null while the message is on its way and a name once
  // it was refused, so the state of an entry is told by the value and not by whether the key is
  // there.
  expect_record("auth::social::messages::Outgoing",
                {
                    {"on its way", R"({"id":"o","peerId":"p","text":"t","createdAt":"c","failure":null})",
                     R"(ok {"id":"o","peerId":"p","text":"t","createdAt":"c","failure":null})"},
                    {"refused", R"({"id":"o","peerId":"p","text":"t","createdAt":"c","failure":"refused"})",
                     R"(ok {"id":"o","peerId":"p","text":"t","createdAt":"c","failure":"refused"})"},
                });
  // An empty object lacks version too, but reading reports one missing member, the first in order.
  // The strict error has the same wording as the one for the leave member of an
  // accept_party_invitation request.
  expect_record("auth::social::parties::PartyRef",
                {
                    {"both missing", "{}", "err missing field `partyId`"},
                    {"a third member", R"({"partyId":"p","version":1,"leader":"x"})",
                     "err unknown field `leader`, expected `partyId` or `version`"},
                });
  // Left without its closing brace, which the row adds. The player's handle, expiresAt, createdAt
  // and the game are all missing from it: the first three come out as null and the game is left
  // out with its key, so the one row shows both ways of writing an absent member.
  const std::string invitation =
      R"({"id":"i","version":1,"direction":"incoming","player":{"id":"p","displayName":"P"},"partyId":"y","leaderId":"p","memberCount":1,"memberLimit":4)";
  expect_record(
      "auth::social::parties::Invitation",
      {
          {"an absent game is left out", invitation + "}",
           R"(ok {"id":"i","version":1,"direction":"incoming","player":{"id":"p","displayName":"P","handle":null},"partyId":"y","leaderId":"p","memberCount":1,"memberLimit":4,"expiresAt":null,"createdAt":null})"},
      });
}

// A rating is held as text and not as a double, because a double would write 1.50 back as 1.5 and
// lose digits of a long integer. Counts and positions beside it are plain unsigned integers. The
// place helper builds the input and the expected output from the same pattern, so a row shows
// nothing but what happens to the rating.
TEST(SocialRecords, RivalRatingsKeepTheirNumberTextAndCountsAreUnsignedIntegers) {
  const auto place = [](const std::string& rating) {
    return R"({"rating":)" + rating + R"(,"games":3,"position":2,"players":9})";
  };
  // Minus zero is the one accepted rating here whose text changes, from -0 to 0. Integers that fit
  // 64 bits are written anew from their value, so 42 stays 42. The thirty-digit number is past
  // 18446744073709551615, the largest unsigned value, and so keeps its source text as a fraction
  // or an exponent does. A quoted rating fails before its digits are looked at. The negative
  // position fails by the ordinary rule for unsigned members, not by the rating's codec.
  expect_record(
      "auth::social::rivals::RankingPlace",
      {
          {"a fraction keeps its zero", place("1.50"), "ok " + place("1.50")},
          {"an exponent stays", place("2.5e3"), "ok " + place("2.5e3")},
          {"an integer", place("42"), "ok " + place("42")},
          {"minus zero is an integer", place("-0"), "ok " + place("0")},
          {"an integer past 64 bits keeps every digit", place("123456789012345678901234567890"),
           "ok " + place("123456789012345678901234567890")},
          {"a rating as a string", place(R"("1.5")"), "err invalid type: string \"1.5\", expected a number"},
          {"a negative position", R"({"rating":1,"games":3,"position":-1,"players":9})",
           "err invalid value: integer `-1`, expected u64"},
      });
  // The object form may leave out game and updatedAt, but the array form may not: two elements
  // fail even though the third could have been null. The error counts the outer elements alone, so
  // the three inside the player do not add to the length.
  expect_record(
      "auth::social::rivals::Rival",
      {
          {"only the player", R"({"player":{"id":"p","displayName":"P"}})",
           R"(ok {"player":{"id":"p","displayName":"P","handle":null},"game":null,"updatedAt":null})"},
          {"three elements", R"([["p","P",null],null,null])",
           R"(ok {"player":{"id":"p","displayName":"P","handle":null},"game":null,"updatedAt":null})"},
          {"two elements", R"([["p","P",null],null])",
           "err invalid length 2, expected struct Rival with 3 elements"},
      });
  // The rival's playtime is 18446744073709551615, the largest value of an unsigned 64-bit integer,
  // and it is not what the row fails on. The rankings are, since the list has to be given even
  // when there is nothing to rank.
  expect_record(
      "auth::social::rivals::ComparedGame",
      {
          {"without rankings",
           R"({"gameId":"g","title":"T","you":{"playtimeSeconds":1},"rival":{"playtimeSeconds":18446744073709551615}})",
           "err missing field `rankings`"},
      });
}

// Whether an absent member becomes null or loses its key is settled member by member: a consent
// prompt writes a missing problem as null, while a party prompt drops a missing player. Required
// members have no default, so a missing microphone is an error and is not read as false. Null
// permissions are refused as well; no permissions are given as an empty list.
TEST(SocialRecords, ConsentAndPromptRecordsWriteAbsentMembersAsTheirPartsSay) {
  expect_record(
      "auth::social::consent::ConsentPresentation",
      {
          {"without a problem",
           R"({"requestId":"r","gameId":"g","gameName":"G","permissions":[],"microphone":true})",
           R"(ok {"requestId":"r","gameId":"g","gameName":"G","permissions":[],"problem":null,"microphone":true})"},
          {"without microphone", R"({"requestId":"r","gameId":"g","gameName":"G","permissions":[]})",
           "err missing field `microphone`"},
          {"null permissions",
           R"({"requestId":"r","gameId":"g","gameName":"G","permissions":null,"microphone":false})",
           "err invalid type: null, expected a sequence"},
      });
  // The state is kept as plain text and not checked against a set of names, so paused passes
  // through unchanged and code that uses it must expect names it does not know. The revision is
  // signed, which lets -1 in. The form of a number decides and not its value: 3.0 is refused
  // although it is whole.
  expect_record("auth::social::consent::GameMicrophone",
                {
                    {"a state outside the four in use", R"({"state":"paused","revision":-1})",
                     R"(ok {"state":"paused","revision":-1})"},
                    {"a revision written with a fraction", R"({"state":"granted","revision":3.0})",
                     "err invalid type: floating point `3.0`, expected i64"},
                });
  // The first row gives its members in another order than they are written in: sheet comes first
  // in the input and last in the output. In the second row the player is present, so its missing
  // handle is written as null inside it, although a missing player would not have been written at
  // all.
  expect_record(
      "auth::social::presentation::PartyPresentation",
      {
          {"without a player", R"({"sheet":"room","gameId":"g","requestId":"r"})",
           R"(ok {"requestId":"r","gameId":"g","sheet":"room"})"},
          {"with a player",
           R"({"requestId":"r","gameId":"g","sheet":"chat","player":{"id":"p","displayName":"P"}})",
           R"(ok {"requestId":"r","gameId":"g","sheet":"chat","player":{"id":"p","displayName":"P","handle":null}})"},
      });
}

}  // namespace
