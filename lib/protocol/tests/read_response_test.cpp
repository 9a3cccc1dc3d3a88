// Reading reply bodies: every kind, the envelope's rules and the members' rules.

#include "orlume/protocol/read_response.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/json/record.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::protocol {
namespace {

// One body per kind, in the kinds' order, written as the writer writes them.
const std::vector<std::string_view> EVERY_KIND{
    R"({"state":"mod","version":16,"snapshot":{"phase":"ready","version":"1.2","folder":null,"message":"Ready to install.","missing":[],"removable":false}})",
    R"({"state":"mod_rejected","version":16,"message":"mod file is broken"})",
    R"({"state":"private_version","version":16,"snapshot":{"playerId":"p-1","version":{"environmentId":"env_production","gameId":"g-1","releaseId":"r-1","gameName":"G","creatorId":"c-1","minimumAge":null,"targets":[],"expiresAt":"2030-01-01T00:00:00Z"}}})",
    R"({"state":"private_version_rejected","version":16,"problem":"rate_limited"})",
    R"({"state":"game_purchase","version":16,"snapshot":{"playerId":"p-1","gameId":"g-1","purchase":null,"pending":false,"owned":true,"problem":null},"checkout_url":"https://checkout.example.com/s/1","account_revision":41})",
    R"({"state":"game_purchase_rejected","version":16,"problem":"already_owned"})",
    R"({"state":"item_purchase","version":16,"snapshot":{"playerId":"p-1","balance":null,"saved":{"gameId":"g-1","offerId":"o-1","requestId":"r-1"},"purchase":null,"bundle":null,"problem":null}})",
    R"({"state":"item_purchase_rejected","version":16,"problem":"price_changed"})",
    R"({"state":"bundle_price","version":16,"price":{"playerId":"p-1","gameId":"g-1","key":"b-1","version":"2","priceSparks":8,"itemsSparks":10,"savePercent":20,"ownedItemIds":[],"purchasable":true}})",
    R"({"state":"owned_items","version":16,"owned":{"playerId":"p-1","gameId":"g-1","itemIds":["i-1"]}})",
    R"({"state":"sparks","version":16,"snapshot":{"playerId":"p-1","balance":{"amount":5,"revision":2},"catalog":null,"pending":null,"checkout":null,"problem":null},"checkout_url":"https://checkout.example.com/s/1","account_revision":41})",
    R"({"state":"sparks_rejected","version":16,"problem":"purchase_pending"})",
    R"({"state":"onboarding","version":16,"onboarding":{"userId":"p-1","profile":{"handle":null,"displayName":"Ada","version":1,"needsProfileSetup":true},"ageBand":null}})",
    R"({"state":"onboarding_rejected","version":16,"problem":"sign_in_required"})",
    R"({"state":"library","version":16,"library":{"revision":1,"playerId":null,"target":null,"items":[],"updates":[],"preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":0,"scheduleEnd":0,"pauseUpdates":false},"storage":{"usedBytes":0,"availableBytes":0,"reclaimableBytes":0,"location":"/l"},"checkingUpdates":false,"movingStorage":false,"managementProblem":null}})",
    R"({"state":"install_rejected","version":16,"problem":"sign_in_required"})",
    R"({"state":"account","version":16,"account":{"revision":1,"status":"signed_out","player":null,"problem":null}})",
    R"({"state":"auth_url","version":16,"attempt":9,"url":"https://auth.example.com/a"})",
    R"({"state":"auth_password_ready","version":16,"attempt":"0f8fad5b-d9cb-469f-a165-70867728950e"})",
    R"({"state":"auth_rejected","version":16,"problem":"busy"})",
    R"({"state":"auth_sign_up","version":16,"outcome":"confirm_email"})",
    R"({"state":"auth_reset_sent","version":16})",
    R"({"state":"catalog","version":16,"page":{"items":[],"nextCursor":"c-2"}})",
    R"({"state":"artwork","version":16,"data":"data:image/png;base64,AA=="})",
    R"({"state":"game_detail","version":16,"detail":{"game":{"id":"g-1","title":"T","subtitle":"S","description":"D","tags":[],"platforms":[],"accessModel":"free","artwork":null,"price":null,"slug":null,"publishedAt":null,"languages":[],"minimumAge":null,"screenshots":[],"fullScreenshots":[],"art":{"keyArt":null,"capsuleTall":null,"capsuleWide":null,"icon":null},"upcoming":false,"spinnable":false,"inDevelopment":false,"homeEligible":true,"earlyAccess":false,"releaseDate":null},"webPlayable":false,"credits":null,"trailers":[],"likes":3,"updates":[],"comments":null,"rating":null,"plays":null,"moreFrom":null}})",
    R"({"state":"ideas","version":16,"reply":{"kind":"page","items":[],"nextCursor":null}})",
    R"({"state":"game_comments","version":16,"comments":{"total":0,"items":[],"nextCursor":null}})",
    R"({"state":"game_updates","version":16,"updates":{"items":[],"nextCursor":null}})",
    R"({"state":"store_items","version":16,"page":{"items":[],"nextCursor":null,"bundles":[]}})",
    R"({"state":"remix","version":16,"grant":{"ok":true}})",
    R"({"state":"web_game","version":16,"launch":{"playerId":"p-1","gameId":"g-1","title":"T","url":"https://g.example/g/g-1/"}})",
    R"({"state":"game_page","version":16,"page":{"playerId":"p-1","gameId":"g-1","saved":true,"liked":false,"likes":7}})",
    R"({"state":"game_page_rejected","version":16,"problem":"rate_limited"})",
    R"({"state":"idea","version":16,"idea":{"playerId":"p-1","ideaId":"idea-1","liked":true,"likes":3,"viewer":null}})",
    R"({"state":"idea_rejected","version":16,"problem":"sign_in_required"})",
    R"({"state":"idea_board","version":16,"reply":{"kind":"posted","playerId":"p-1","ideaId":"idea-1"}})",
    R"({"state":"saved_games","version":16,"saved":{"playerId":"p-1","gameIds":["g-1"],"accountGameIds":[],"complete":true}})",
    R"({"state":"settings","version":16,"reply":{"kind":"idea_email","playerId":"p-1","enabled":true}})",
    R"({"state":"settings_rejected","version":16,"problem":"version_conflict"})",
    R"({"state":"front_page","version":16,"page":{"lineupId":"l-1","servedId":null,"platform":"linux","rows":[]}})",
    R"({"state":"store_events","version":16})",
    R"({"state":"discovery","version":16,"discovery":{"playerId":"p-1","queueId":"q-1","gameIds":["g-1"]}})",
    R"({"state":"referrals","version":16,"referrals":{"playerId":"p-1","handle":null,"inviteUrl":null,"referredCount":3,"goal":10,"invitationsRemainingToday":5,"referrerHandle":null,"stamp":{"state":"locked","itemId":null},"invitation":null}})",
    R"({"state":"referrals_rejected","version":16,"problem":"invitation_limit"})",
    R"({"state":"passport","version":16,"passport":{"playerId":"p-1","items":[],"nextCursor":null}})",
    R"({"state":"passport_rejected","version":16,"problem":"forbidden"})",
    R"({"state":"purchases","version":16,"purchases":{"kind":"refund","playerId":"p-1","commandId":"c-1","refunds":[]}})",
    R"({"state":"purchases_rejected","version":16,"problem":"not_found"})",
    R"({"state":"assistant","version":16,"reply":{"kind":"cleared","playerId":"p-1"}})",
    R"({"state":"assistant_event","version":16,"event":{"type":"text","text":"Hi"}})",
    R"({"state":"assistant_rejected","version":16,"problem":"sign_in_required"})",
    R"({"state":"ready","version":16,"instance":"inst-1","pid":4242,"host_interface_version":3})",
    R"({"state":"stopping","version":16,"instance":"inst-1"})",
    R"({"state":"rejected","version":16,"code":"invalid_request"})",
    R"({"state":"social","version":16,"social":{"revision":1,"availability":"signed_out","playerId":null,"problem":null,)"
    R"("live":false,"friends":[],"incomingRequests":[],"outgoingRequests":[],"blocked":[],"presenceSettings":null,)"
    R"("party":null,"incomingInvitations":[],"outgoingInvitations":[],"conversations":[],"outbox":[],)"
    R"("messagesUnread":0,"inboxUnread":0,"messagesRevision":0,"partyChatRevision":0,"inboxRevision":0,)"
    R"("presentation":null,"consent":null}})",
    R"({"state":"social_reply","version":16,"reply":{"kind":"done"}})",
    R"({"state":"social_rejected","version":16,"problem":"sign_in_required"})",
    R"({"state":"game_checkout","version":16,"checkout":{"revision":3,"prompt":null}})",
    R"({"state":"game_checkout_rejected","version":16,"problem":"expired"})",
};

// Takes each body through both directions: read_response_body makes a Response of the text, and
// json::write makes text of the Response. Both are held against the same literal, so a member that
// is read but not written, or written in another place, fails here. Null members are spelled out
// in the bodies, such as "folder":null in the first, because the result has to match byte for
// byte.
TEST(ReadResponse, EveryKindReadsAsItselfAndWritesBackUnchanged) {
  // Stops before the loop when a kind lacks a body or there is one too many. A new alternative in
  // Response needs its body at the same position in EVERY_KIND.
  ASSERT_EQ(EVERY_KIND.size(), std::variant_size_v<Response::variant>);
  for (std::size_t i = 0; i < EVERY_KIND.size(); ++i) {
    SCOPED_TRACE(EVERY_KIND[i]);
    const Result<Response, json::ReadError> reply = read_response_body(EVERY_KIND[i]);
    ASSERT_TRUE(reply.has_value()) << reply.error().text;
    // The position shows that the right kind was chosen. The body at index 51 has the state ready,
    // so the variant must hold alternative 51; two bodies that swapped places would fail here even
    // though both can be read.
    EXPECT_EQ(reply->index(), i);
    // version_of visits whichever alternative is held, so over the whole loop this covers the
    // version member of each kind.
    EXPECT_EQ(version_of(*reply), VERSION);
    const Result<std::string, json::WriteError> back = json::write(*reply);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, EVERY_KIND[i]);
  }
}

// One row of a table test. The body is an owned string because some rows build theirs at run time,
// as remix_nested does, while the reason is a view and so has to point at text that outlives the
// row, such as a literal.
struct BodyCase {
  std::string_view why;
  std::string body;
  bool readable;
};

// Checks only whether a body can be read, not which error a refusal gives. The expectation does
// not stop the loop, so one run reports each row that fails, with its reason from the trace. The
// message prints the error text of a body that should have been read, or "read" for one that
// should have been refused.
void expect_readability(const std::vector<BodyCase>& cases) {
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.why);
    const Result<Response, json::ReadError> reply = read_response_body(c.body);
    EXPECT_EQ(reply.has_value(), c.readable) << (reply ? std::string("read") : reply.error().text);
  }
}

// The reader looks through the members for the state before it picks a kind, so the position of
// the state does not matter. It goes through them all, and a second state is refused even when it
// repeats the first. Names match exactly, including case and spaces. The number 51 is the position
// of ready among the kinds, counted from zero, so that row shows that a position is no substitute
// for the name.
TEST(ReadResponse, TheStateNamesTheKindExactlyOnceAndAnywhere) {
  expect_readability({
      {"state last", R"({"version":16,"instance":"i","pid":1,"host_interface_version":2,"state":"ready"})",
       true},
      {"state between members",
       R"({"version":16,"instance":"i","state":"ready","pid":1,"host_interface_version":2})", true},
      {"state differing in case",
       R"({"state":"Ready","version":16,"instance":"i","pid":1,"host_interface_version":2})", false},
      {"state with a trailing space",
       R"({"state":"ready ","version":16,"instance":"i","pid":1,"host_interface_version":2})", false},
      {"state as a number", R"({"state":51,"version":16,"instance":"i","pid":1,"host_interface_version":2})",
       false},
      {"state as null", R"({"state":null,"version":16})", false},
      {"no state", R"({"version":16,"instance":"i","pid":1,"host_interface_version":2})", false},
      {"an unknown state", R"({"state":"hello","version":16})", false},
      {"two states naming the same kind", R"({"state":"store_events","version":16,"state":"store_events"})",
       false},
      {"two states naming different kinds",
       R"({"state":"store_events","version":16,"state":"auth_reset_sent"})", false},
  });
}

// The members directly in a reply are matched strictly: an unknown name is refused even with a
// null value, and a repeated one even with an equal value. The payload records inside are looser,
// as the library row with "novel" shows. A null grant counts as given, while a missing grant does
// not. Two rows sit on the edge of their number types: 4294967296 is 2^32, one more than a u32
// holds, and 18446744073709551615 is 2^64 - 1, the largest u64.
TEST(ReadResponse, EveryKindRefusesUnknownRepeatedAndMissingMembers) {
  expect_readability({
      {"auth_reset_sent with version alone", R"({"state":"auth_reset_sent","version":16})", true},
      {"auth_reset_sent with an extra member", R"({"state":"auth_reset_sent","version":16,"extra":1})",
       false},
      {"auth_reset_sent with an extra null member",
       R"({"state":"auth_reset_sent","version":16,"extra":null})", false},
      {"store_events with a problem member", R"({"state":"store_events","version":16,"problem":"x"})", false},
      {"a problem inside a success kind", R"({"state":"library","version":16,"library":{},"problem":"x"})",
       false},
      {"a snapshot inside a rejection",
       R"({"state":"mod_rejected","version":16,"message":"m","snapshot":{}})", false},
      {"a member given twice with equal values", R"({"state":"artwork","version":16,"data":"a","data":"a"})",
       false},
      {"version given twice", R"({"state":"store_events","version":16,"version":16})", false},
      {"ready in any order",
       R"({"pid":1,"host_interface_version":2,"version":16,"state":"ready","instance":"i"})", true},
      {"ready without host_interface_version", R"({"state":"ready","version":16,"instance":"i","pid":1})",
       false},
      {"ready with a pid beyond u32",
       R"({"state":"ready","version":16,"instance":"i","pid":4294967296,"host_interface_version":2})", false},
      {"a member name differing in case", R"({"state":"artwork","version":16,"Data":"a"})", false},
      {"a member of the wrong type", R"({"state":"artwork","version":16,"data":5})", false},
      {"remix with a null grant", R"({"state":"remix","version":16,"grant":null})", true},
      {"remix without grant", R"({"state":"remix","version":16})", false},
      {"a payload record with a member of its own",
       R"({"state":"library","version":16,"library":{"novel":1,"revision":1,"playerId":null,"target":null,"items":[],"updates":[],"preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":0,"scheduleEnd":0,"pauseUpdates":false},"storage":{"usedBytes":0,"availableBytes":0,"reclaimableBytes":0,"location":"/l"},"checkingUpdates":false,"movingStorage":false,"managementProblem":null}})",
       true},
      {"auth_url with the largest attempt",
       R"({"state":"auth_url","version":16,"attempt":18446744073709551615,"url":"u"})", true},
      {"auth_url with an attempt beyond u64",
       R"({"state":"auth_url","version":16,"attempt":18446744073709551616,"url":"u"})", false},
      {"auth_url with a negative attempt", R"({"state":"auth_url","version":16,"attempt":-1,"url":"u"})",
       false},
      {"game_purchase without account_revision", R"({"state":"game_purchase","version":16,"snapshot":{}})",
       false},
  });
}

// Reading checks the type and range of the version but does not compare it with VERSION, so 0 and
// 4294967295 both pass and 4294967296 fails. The way the number is written counts too: 16.0 and
// 1.6e1 both equal sixteen, yet are refused for their fraction and exponent.
TEST(ReadResponse, TheVersionMustBeAnUnsigned32BitInteger) {
  expect_readability({
      {"version 15 reads; comparing it is the client's business", R"({"state":"store_events","version":15})",
       true},
      {"version 0", R"({"state":"store_events","version":0})", true},
      {"the largest version", R"({"state":"store_events","version":4294967295})", true},
      {"a version beyond u32", R"({"state":"store_events","version":4294967296})", false},
      {"a huge version", R"({"state":"store_events","version":123456789012345678901234567890})", false},
      {"a negative version", R"({"state":"store_events","version":-1})", false},
      {"a version with a fraction", R"({"state":"store_events","version":16.0})", false},
      {"a version with an exponent", R"({"state":"store_events","version":1.6e1})", false},
      {"a version as a string", R"({"state":"store_events","version":"16"})", false},
      {"a null version", R"({"state":"store_events","version":null})", false},
      {"no version", R"({"state":"store_events"})", false},
  });
  const Result<Response, json::ReadError> old =
      read_response_body(R"({"state":"store_events","version":15})");
  ASSERT_TRUE(old.has_value());
  // The number in the body is kept and not replaced by VERSION, so a caller can still see that a
  // reply came from another version.
  EXPECT_EQ(version_of(*old), 15u);
}

// JSON knows four whitespace characters: space, tab, line feed and carriage return. These may
// surround the object, while a form feed is refused like any other stray character. The strings,
// numbers, null and true are complete JSON and parse, but the reply reader takes only objects and
// arrays and refuses them by type. Rows with escapes use ordinary literals, since a raw literal
// would keep the backslashes.
TEST(ReadResponse, TheBodyIsOneObjectWithOnlyWhitespaceAfterIt) {
  expect_readability({
      {"spaces, tabs and line ends after the object", "{\"state\":\"store_events\",\"version\":16} \t\r\n",
       true},
      {"whitespace before the object", " \n{\"state\":\"store_events\",\"version\":16}", true},
      {"a character after the object", R"({"state":"store_events","version":16}x)", false},
      {"a second value after the object", R"({"state":"store_events","version":16}{})", false},
      {"a form feed after the object", "{\"state\":\"store_events\",\"version\":16}\f", false},
      {"an empty body", "", false},
      {"a string", R"("store_events")", false},
      {"a number", "16", false},
      {"null", "null", false},
      {"true", "true", false},
      {"broken JSON", R"({"state":"store_events","version":16)", false},
  });
}

// With 3 levels the grant is [[]], two arrays inside the reply object. The argument must be at
// least 1, because 0 - 1 wraps around to the largest size_t.
std::string remix_nested(std::size_t levels) {
  // The reply object is the first level; its grant holds the rest as arrays.
  return R"({"state":"remix","version":16,"grant":)" + std::string(levels - 1, '[') +
         std::string(levels - 1, ']') + "}";
}

// Remix serves here because its grant accepts arbitrary JSON, so depth is the only thing that
// differs between the two bodies. The first has the object and 126 arrays, the second one array
// more. The bound is the MAX_RESPONSE_DEPTH that read_response_body passes to the parser, so a
// change to that constant has to be made here as well.
TEST(ReadResponse, NestingReaches127LevelsAndNoFurther) {
  expect_readability({
      {"127 levels", remix_nested(127), true},
      {"128 levels", remix_nested(128), false},
  });
}

// A missing checkout_url and a null one give the same empty optional, so code that uses the reply
// cannot tell them apart. The account_revision after it is still required and read. The snapshots
// also leave out purchase and problem, which does not stop them from being read.
TEST(ReadResponse, OptionalCheckoutUrlIsAbsentWhenMissingOrNull) {
  for (
      std::string_view body :
      {R"({"state":"game_purchase","version":16,"snapshot":{"playerId":"p","gameId":"g","pending":false,"owned":false},"account_revision":3})",
       R"({"state":"game_purchase","version":16,"snapshot":{"playerId":"p","gameId":"g","pending":false,"owned":false},"checkout_url":null,"account_revision":3})"}) {
    SCOPED_TRACE(body);
    const Result<Response, json::ReadError> reply = read_response_body(body);
    ASSERT_TRUE(reply.has_value());
    const auto* purchase = std::get_if<response::GamePurchase>(&*reply);
    // std::get_if gives null when another kind is held, so this has to stop the test before the
    // pointer is used.
    ASSERT_NE(purchase, nullptr);
    EXPECT_FALSE(purchase->checkout_url.has_value());
    EXPECT_EQ(purchase->account_revision, 3u);
  }
}

// Both the kind and the enum value are checked, since a reply could be read as rejected and still
// carry the wrong code. The refused "busy" is a valid problem of auth_rejected in EVERY_KIND: each
// kind has its own set of codes, and a word from another set does not pass. As with the state, a
// number does not stand in for a name.
TEST(ReadResponse, RejectedCarriesOneOfTheThreeProtocolProblems) {
  const Result<Response, json::ReadError> reply =
      read_response_body(R"({"state":"rejected","version":16,"code":"invalid_request"})");
  ASSERT_TRUE(reply.has_value());
  ASSERT_TRUE(std::holds_alternative<Response::Rejected>(*reply));
  EXPECT_EQ(std::get<Response::Rejected>(*reply).code, Problem::invalid_request);
  expect_readability({
      {"incompatible_version", R"({"state":"rejected","version":16,"code":"incompatible_version"})", true},
      {"catalog_unavailable", R"({"state":"rejected","version":16,"code":"catalog_unavailable"})", true},
      {"a code outside the three", R"({"state":"rejected","version":16,"code":"busy"})", false},
      {"a code differing in case", R"({"state":"rejected","version":16,"code":"Invalid_request"})", false},
      {"a code by its position", R"({"state":"rejected","version":16,"code":1})", false},
      {"no code", R"({"state":"rejected","version":16})", false},
  });
}

// The members come in the reverse of the order in which the writer puts them, with the state last,
// so each value can reach its field only by name. The pid and the interface version differ, which
// makes a mix-up of the two numbers visible.
TEST(ReadResponse, ReadyKeepsItsMembers) {
  const Result<Response, json::ReadError> reply = read_response_body(
      R"({"host_interface_version":3,"pid":4242,"instance":"inst-1","version":16,"state":"ready"})");
  ASSERT_TRUE(reply.has_value());
  const auto* ready = std::get_if<Response::Ready>(&*reply);
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->instance, "inst-1");
  EXPECT_EQ(ready->pid, 4242u);
  EXPECT_EQ(ready->host_interface_version, 3u);
}

// In this form the first item names the kind and the rest are its members in their declared order,
// without names. An optional member can be null but not left out: in
// ["sparks",16,{"playerId":"p"},41] the 41 would stand in the place of checkout_url and
// account_revision would have no value. One item too many is refused as well, and an empty array
// has no item to name the kind.
TEST(ReadResponse, TheArrayFormListsMembersByPosition) {
  expect_readability({
      {"sparks with its four members, checkout_url null", R"(["sparks",16,{"playerId":"p"},null,41])", true},
      {"sparks with three members", R"(["sparks",16,{"playerId":"p"},41])", false},
      {"sparks with five members", R"(["sparks",16,{"playerId":"p"},null,41,1])", false},
      {"store_events with its version", R"(["store_events",16])", true},
      {"an empty array", "[]", false},
      {"an unknown state first", R"(["nope",16])", false},
  });
  const Result<Response, json::ReadError> reply =
      read_response_body(R"(["sparks",16,{"playerId":"p"},null,41])");
  ASSERT_TRUE(reply.has_value());
  const auto* sparks = std::get_if<response::Sparks>(&*reply);
  ASSERT_NE(sparks, nullptr);
  EXPECT_FALSE(sparks->checkout_url.has_value());
  // Shows that the null took the place of checkout_url and that 41 went to the member after it.
  EXPECT_EQ(sparks->account_revision, 41u);
}

// The texts are compared in full, so a new wording in the record kit has to be followed here. The
// first failure arises while the kind is being looked for, before any member is read. The second
// comes from the kind's own reader, which was handed the members with the tag to skip; that is why
// it names only `version` as expected and not `state`.
TEST(ReadResponse, TheReasonOfARefusalIsKeptForTestsAndTheProbe) {
  const Result<Response, json::ReadError> no_state = read_response_body(R"({"version":16})");
  ASSERT_FALSE(no_state.has_value());
  EXPECT_EQ(no_state.error().text, "missing field `state`");
  const Result<Response, json::ReadError> extra =
      read_response_body(R"({"state":"store_events","version":16,"x":1})");
  ASSERT_FALSE(extra.has_value());
  EXPECT_EQ(extra.error().text, "unknown field `x`, expected `version`");
}

}  // namespace
}  // namespace orlume::protocol
