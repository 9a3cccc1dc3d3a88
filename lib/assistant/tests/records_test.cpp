// The assistant's records read and written back by `orlume-probe record`, exactly as the system
// reads them at their boundaries: the page's requests strictly, the daemon's answers and turn
// events leniently.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::expect_record_cases;

// A game with only seven members, fed to the games block and to the pick whose reason is null. The
// reader fills in the members it leaves out, so the block's expected text uses kGameOut instead of
// this one. In the pick case the game itself reads without error, which leaves the null `why` as
// the sole cause of the message. A new required member in the game record has to be added here
// too; otherwise the games block case would end in an error.
const std::string kGameIn =
    R"({"id":"g1","title":"T","subtitle":"S","description":"D","tags":["a"],"platforms":["linux"],"accessModel":"free"})";
// kGameIn after one read and write: the same seven members, then fifteen the reader filled in.
// Absent single values come out as null, lists as [], and flags as false except homeEligible,
// which is true. `art` is written as an object whose four members are null, not as null itself.
// The text has to match exactly, so a new member, a changed default or a different order in the
// game record must be repeated here. Adjacent literals join with nothing between them, which is
// why each piece but the last ends in its own comma.
const std::string kGameOut =
    R"({"id":"g1","title":"T","subtitle":"S","description":"D","tags":["a"],"platforms":["linux"],"accessModel":"free",)"
    R"("artwork":null,"price":null,"slug":null,"publishedAt":null,"languages":[],"minimumAge":null,"screenshots":[],)"
    R"("fullScreenshots":[],"art":{"keyArt":null,"capsuleTall":null,"capsuleWide":null,"icon":null},"upcoming":false,)"
    R"("spinnable":false,"inDevelopment":false,"homeEligible":true,"earlyAccess":false,"releaseDate":null})";
// The smallest complete reply: its four members stand in the order the writer uses, so one text
// serves as input and as expected output inside a turn. The empty lists are written as [], unlike
// the absent members of a TurnContext, which are left out. The cases for a missing createdAt and a
// doubled message embed this valid reply, so the error they expect comes from the turn's own
// members. Keep it above kTurn: these strings are built in the order they are defined, and kTurn
// copies this one.
const std::string kReply = R"({"text":"Hi","outcome":"answered","blocks":[],"actions":[]})";
// A complete turn with kReply spliced in as its last member; the final brace closes the turn, not
// the reply. Members are in written order, so the thread and done cases expect it back unchanged.
// Its threadId is qth_1 while the thread case wraps it in qth_2, which shows that the reader does
// not compare the two ids. The time is carried as text: another case passes "c" as createdAt and
// gets it back, so a successful read does not prove that it is a date.
const std::string kTurn =
    R"({"threadId":"qth_1","turnId":"qat_1","message":"m","createdAt":"2026-01-01T00:00:00Z","reply":)" +
    kReply + "}";

// Each row holds a description, the record's name, the input and the expected result: `ok ` and
// the text written back, or `err ` and the message. Messages are spelled out in full, so renaming
// or reordering members, or adding a variant, changes the rows that list the expected names.
// Strict and lenient differ on unknown members: a TurnRequest with `mood` is refused, while a Turn
// drops `x`, even when it stands twice. A known member given twice is an error in a lenient record
// as well, as the turn with two messages shows.
TEST(AssistantRecords, ReadAtTheirBoundariesAndWrittenBackInDeclarationOrder) {
  // Null and absence are told apart member by member. A null threadId counts as absent and is left
  // out, an absent context becomes {}, but a null context is an error; an event's action may be
  // null but not missing. The tag may stand anywhere: {"items":[],"prompt":"p","kind":"games"} is
  // read as a games block, which keeps `items` and drops `prompt`. Once the tag has chosen a
  // variant, that variant's own members decide, so `status` ignores a threadId that
  // `clear_history` refuses. An index must fit u8: 0 is read, 256 and -1 are refused.
  expect_record_cases({
      // The page's requests, strictly.
      {"a status action drops every other member", "auth::assistant::Action",
       R"({"threadId":"x","kind":"status"})", R"(ok {"kind":"status"})"},
      {"a thread action", "auth::assistant::Action", R"({"threadId":"qth_1","kind":"thread"})",
       R"(ok {"kind":"thread","threadId":"qth_1"})"},
      {"a thread action without its id", "auth::assistant::Action", R"({"kind":"thread"})",
       "err missing field `threadId`"},
      {"a clear with another variant's member", "auth::assistant::Action",
       R"({"kind":"clear_history","threadId":"t","key":"k"})",
       "err unknown field `threadId`, expected `key`"},
      {"an action of no known kind", "auth::assistant::Action", R"({"kind":"forget"})",
       "err unknown variant `forget`, expected one of `status`, `thread`, `clear_history`"},
      {"a turn request without a thread writes none and an empty context", "auth::assistant::TurnRequest",
       R"({"message":"m","consentVersion":"v1","key":"k"})",
       R"(ok {"message":"m","consentVersion":"v1","context":{},"key":"k"})"},
      {"a turn request whose thread is null", "auth::assistant::TurnRequest",
       R"({"message":"m","threadId":null,"consentVersion":"v1","context":{"gameId":"g1"},"key":"k"})",
       R"(ok {"message":"m","consentVersion":"v1","context":{"gameId":"g1"},"key":"k"})"},
      {"a turn request with its thread", "auth::assistant::TurnRequest",
       R"({"key":"k","threadId":"qth_1","message":"m","consentVersion":"v1"})",
       R"(ok {"message":"m","threadId":"qth_1","consentVersion":"v1","context":{},"key":"k"})"},
      {"a turn request whose context is null", "auth::assistant::TurnRequest",
       R"({"message":"m","consentVersion":"v1","context":null,"key":"k"})",
       "err invalid type: null, expected struct TurnContext"},
      {"a turn request with an unknown member", "auth::assistant::TurnRequest",
       R"({"message":"m","consentVersion":"v1","key":"k","mood":"x"})",
       "err unknown field `mood`, expected one of `message`, `threadId`, `consentVersion`, `context`, `key`"},
      {"a context with no members", "auth::assistant::TurnContext", R"({"path":null})", "ok {}"},
      {"a context writes only what is present, in order", "auth::assistant::TurnContext",
       R"({"ideaId":"i","path":"/ideas/i"})", R"(ok {"path":"/ideas/i","ideaId":"i"})"},
      {"a context with an unknown member", "auth::assistant::TurnContext", R"({"route":"/"})",
       "err unknown field `route`, expected one of `path`, `gameId`, `ideaId`"},
      // The daemon's answers, leniently.
      {"a status without a reason writes it as null", "auth::assistant::Reply",
       R"({"playerId":"p","available":true,"consentVersion":"v1","consented":false,"kind":"status","extra":1})",
       R"(ok {"kind":"status","playerId":"p","available":true,"unavailableReason":null,"consentVersion":"v1","consented":false})"},
      {"a status without consented", "auth::assistant::Reply",
       R"({"kind":"status","playerId":"p","available":true,"consentVersion":"v1"})",
       "err missing field `consented`"},
      {"a thread with no turns", "auth::assistant::Reply",
       R"({"kind":"thread","playerId":"p","thread":{"threadId":"","turns":[]}})",
       R"(ok {"kind":"thread","playerId":"p","thread":{"threadId":"","turns":[]}})"},
      {"a cleared history", "auth::assistant::Reply", R"({"kind":"cleared","playerId":"p"})",
       R"(ok {"kind":"cleared","playerId":"p"})"},
      {"a problem outside the twelve", "auth::assistant::Problem", R"("busy")",
       "err unknown variant `busy`, expected one of `sign_in_required`, `unavailable`, `invalid_request`, "
       "`invalid_response`, `consent_required`, `age_restricted`, `social_restricted`, `not_found`, "
       "`rate_limited`, "
       "`assistant_unavailable`, `daily_cap`, `environment_budget`"},
      {"a problem", "auth::assistant::Problem", R"("daily_cap")", R"(ok "daily_cap")"},
      // Conversation records.
      {"a turn's answer drops a fifth member; actions of every type stay in order",
       "auth::assistant::TurnReply",
       R"({"text":"t","outcome":"refused","blocks":[],"actions":[1,"a",null,{"type":"navigate"}],"tone":"x"})",
       R"(ok {"text":"t","outcome":"refused","blocks":[],"actions":[1,"a",null,{"type":"navigate"}]})"},
      {"an outcome in other letter case", "auth::assistant::Outcome", R"("Refused")",
       "err unknown variant `Refused`, expected `answered` or `refused`"},
      {"an outcome as a number", "auth::assistant::Outcome", "1",
       "err invalid type: integer `1`, expected a string"},
      {"a turn without createdAt", "auth::assistant::Turn",
       R"({"threadId":"a","turnId":"b","message":"m","reply":)" + kReply + "}",
       "err missing field `createdAt`"},
      {"a turn whose reply is null", "auth::assistant::Turn",
       R"({"threadId":"a","turnId":"b","message":"m","createdAt":"c","reply":null})",
       "err invalid type: null, expected struct TurnReply"},
      {"a turn with two messages", "auth::assistant::Turn",
       R"({"threadId":"a","turnId":"b","message":"m","message":"n","createdAt":"c","reply":)" + kReply + "}",
       "err duplicate field `message`"},
      {"a turn with an unknown member twice", "auth::assistant::Turn",
       R"({"x":1,"threadId":"a","turnId":"b","message":"m","x":2,"createdAt":"c","reply":)" + kReply + "}",
       R"(ok {"threadId":"a","turnId":"b","message":"m","createdAt":"c","reply":)" + kReply + "}"},
      {"a thread keeps a turn of another thread", "auth::assistant::Thread",
       R"({"threadId":"qth_2","turns":[)" + kTurn + "]}",
       R"(ok {"threadId":"qth_2","turns":[)" + kTurn + "]}"},
      {"a games block whose kind stands last drops another kind's prompt", "auth::assistant::Block",
       R"({"items":[],"prompt":"p","kind":"games"})", R"(ok {"kind":"games","items":[]})"},
      {"a create block drops another kind's items", "auth::assistant::Block",
       R"({"kind":"create","items":[],"prompt":"a racing game"})",
       R"(ok {"kind":"create","prompt":"a racing game"})"},
      {"a games block with a pick", "auth::assistant::Block",
       R"({"kind":"games","items":[{"game":)" + kGameIn + R"(,"why":"w","score":3}]})",
       R"(ok {"kind":"games","items":[{"game":)" + kGameOut + R"(,"why":"w"}]})"},
      {"an items block carries the item whole", "auth::assistant::Block",
       R"({"kind":"items","items":[{"why":"w","item":{"itemId":"i","gameId":"g","name":"N","sparks":5}}]})",
       R"(ok {"kind":"items","items":[{"item":{"itemId":"i","gameId":"g","name":"N","sparks":5},"why":"w"}]})"},
      {"an item that is not an object", "auth::assistant::ItemPick", R"({"item":"i","why":"w"})",
       "err invalid type: string \"i\", expected a map"},
      {"a pick whose reason is null", "auth::assistant::GamePick",
       R"({"game":)" + kGameIn + R"(,"why":null})", "err invalid type: null, expected a string"},
      {"a block without a kind", "auth::assistant::Block", R"({"prompt":"p"})", "err missing field `kind`"},
      {"a block with two kinds", "auth::assistant::Block",
       R"({"kind":"create","kind":"create","prompt":"p"})", "err duplicate field `kind`"},
      {"a block of no known kind", "auth::assistant::Block", R"({"kind":"mods","items":[]})",
       "err unknown variant `mods`, expected one of `games`, `items`, `create`"},
      // Turn events.
      {"a start", "auth::assistant::TurnEvent",
       R"({"replay":false,"turnId":"qat_1","threadId":"qth_1","type":"start"})",
       R"(ok {"type":"start","threadId":"qth_1","turnId":"qat_1","replay":false})"},
      {"a start without replay", "auth::assistant::TurnEvent",
       R"({"type":"start","threadId":"a","turnId":"b"})", "err missing field `replay`"},
      {"a text piece drops an extra member", "auth::assistant::TurnEvent",
       R"({"type":"text","text":"Hi","at":1})", R"(ok {"type":"text","text":"Hi"})"},
      {"a tool in order", "auth::assistant::TurnEvent",
       R"({"label":"Searching games","status":"running","type":"tool","name":"search_games","id":"t1"})",
       R"(ok {"type":"tool","id":"t1","name":"search_games","status":"running","label":"Searching games"})"},
      {"a tool that is waiting", "auth::assistant::TurnEvent",
       R"({"type":"tool","id":"t1","name":"n","status":"waiting","label":"l"})",
       "err unknown variant `waiting`, expected one of `running`, `done`, `error`"},
      {"blocks holding a create block without its prompt", "auth::assistant::TurnEvent",
       R"({"type":"blocks","blocks":[{"kind":"create"}]})", "err missing field `prompt`"},
      {"an action that is null", "auth::assistant::TurnEvent", R"({"type":"action","index":0,"action":null})",
       R"(ok {"type":"action","index":0,"action":null})"},
      {"an action without its action", "auth::assistant::TurnEvent", R"({"type":"action","index":0})",
       "err missing field `action`"},
      {"an action at 256", "auth::assistant::TurnEvent", R"({"type":"action","index":256,"action":1})",
       "err invalid value: integer `256`, expected u8"},
      {"an action at -1", "auth::assistant::TurnEvent", R"({"type":"action","index":-1,"action":1})",
       "err invalid value: integer `-1`, expected u8"},
      {"done with its turn", "auth::assistant::TurnEvent", R"({"type":"done","turn":)" + kTurn + "}",
       R"(ok {"type":"done","turn":)" + kTurn + "}"},
      {"done whose turn has no reply", "auth::assistant::TurnEvent",
       R"({"type":"done","turn":{"threadId":"a","turnId":"b","message":"m","createdAt":"c"}})",
       "err missing field `reply`"},
      {"an error without a reason", "auth::assistant::TurnEvent", R"({"type":"error","code":"rate_limited"})",
       R"(ok {"type":"error","code":"rate_limited","reason":null})"},
      {"an event of no known type", "auth::assistant::TurnEvent", R"({"type":"ping"})",
       "err unknown variant `ping`, expected one of `start`, `text`, `tool`, `blocks`, `action`, `done`, "
       "`error`"},
  });
}

}  // namespace
