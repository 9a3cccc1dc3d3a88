// The catalogue's records read and written back by `orlume-probe record`, exactly as the system
// reads them at their boundary.

#include <gtest/gtest.h>

#include <string>

#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::expect_record_cases;

using Case = orlume::testing::RecordCase;

// The seven members a game can't be read without, in the order they are written. The outer braces
// are left off so that the tests can append more members or nest the text inside another object.
const std::string kRequired =
    R"("id":"g1","title":"T","subtitle":"S","description":"D","tags":["a-b"],"platforms":["linux"],"accessModel":"free")";
// How art is written when it holds no image: the four members stay, each null. Both a missing art
// and an empty object come out like this.
const std::string kNoArt = R"({"keyArt":null,"capsuleTall":null,"capsuleWide":null,"icon":null})";
// The full written form of a game read from the required members alone, so it records every
// default, such as homeEligible true while the other flags are false. It is built at start-up from
// the two strings above and must stay below them, since constants in one file are initialised from
// top to bottom.
const std::string kGameWritten =
    "{" + kRequired +
    R"(,"artwork":null,"price":null,"slug":null,"publishedAt":null,"languages":[],"minimumAge":null,"screenshots":[],"fullScreenshots":[],"art":)" +
    kNoArt +
    R"(,"upcoming":false,"spinnable":false,"inDevelopment":false,"homeEligible":true,"earlyAccess":false,"releaseDate":null})";

// Puts the extra members after the required ones. The text must hold at least one member, because
// the comma is added regardless and an empty string would give invalid JSON.
std::string game_with(const std::string& more) {
  return "{" + kRequired + "," + more + "}";
}

// Defaults apply to members that are absent, not to members sent as null: a missing art is filled
// in, while art null is refused. Missing members are reported in declared order, so input lacking
// both platforms and accessModel names platforms. A repeated slug is an error; neither value wins.
// minimumAge must fit in eight bits, so 256 is refused, and 0 is kept apart from null.
TEST(CatalogRecords, AGameFillsWhatIsMissingAndWritesAllTwentyTwoMembersInOrder) {
  // The expected texts are copies of kGameWritten with one part replaced, and the length passed
  // must match the text searched for: "icon":null is 11 characters, "homeEligible":true is 19.
  // Offsets come from the unchanged original, so where two parts are replaced the later one goes
  // first. minimumAge stands after price, and changing it leaves the offset of price valid; the
  // other way round, the longer price would shift minimumAge.
  expect_record_cases({
      {"only the seven required members", "catalog::Game", "{" + kRequired + "}", "ok " + kGameWritten},
      {"an unknown member at any level is dropped", "catalog::Game",
       game_with(R"("extra":[1],"art":{"icon":{"path":"i","focusX":1,"focusY":2,"zoom":3}})"),
       "ok " + std::string(kGameWritten)
                   .replace(kGameWritten.find(R"("icon":null)"), 11,
                            R"("icon":{"path":"i","focusX":1,"focusY":2})")},
      {"an empty art object has no image", "catalog::Game", game_with(R"("art":{})"), "ok " + kGameWritten},
      {"homeEligible is false only when sent false", "catalog::Game", game_with(R"("homeEligible":false)"),
       "ok " + std::string(kGameWritten)
                   .replace(kGameWritten.find(R"("homeEligible":true)"), 19, R"("homeEligible":false)")},
      {"minimumAge 0 is present", "catalog::Game",
       game_with(
           R"("minimumAge":0,"price":{"currency":"USD","baseMinor":499,"finalMinor":499,"discountPercent":0,"purchasable":true,"note":1})"),
       "ok " +
           std::string(kGameWritten)
               .replace(kGameWritten.find(R"("minimumAge":null)"), 17, R"("minimumAge":0)")
               .replace(
                   kGameWritten.find(R"("price":null)"), 12,
                   R"("price":{"currency":"USD","baseMinor":499,"finalMinor":499,"discountPercent":0,"dealEndsAt":null,"purchasable":true})")},
      {"minimumAge 256 is refused", "catalog::Game", game_with(R"("minimumAge":256)"),
       "err invalid value: integer `256`, expected u8"},
      {"art null is refused", "catalog::Game", game_with(R"("art":null)"),
       "err invalid type: null, expected struct DesktopArt"},
      {"an icon without focusY is refused", "catalog::Game",
       game_with(R"("art":{"icon":{"path":"i","focusX":1}})"), "err missing field `focusY`"},
      {"an empty object names id", "catalog::Game", "{}", "err missing field `id`"},
      {"the first missing member in order is named", "catalog::Game",
       R"({"id":"g","title":"T","subtitle":"S","description":"D","tags":[]})",
       "err missing field `platforms`"},
      {"a member given twice", "catalog::Game", game_with(R"("slug":"a","slug":"b")"),
       "err duplicate field `slug`"},
  });
}

// The number cases sit on the edge of each type: 65535 is the largest u16 and 65536 is refused,
// and 9223372036854775808 is one more than an i64 can hold. A missing score becomes 0 but a null
// one is an error, whereas a missing author or body is written as null. trailers must be sent even
// when empty, though a missing updates list is filled in as [].
TEST(CatalogRecords, DetailCommentsAndUpdatesKeepTheirRangesAndNulls) {
  // The braces around the game are supplied here because kRequired has none. The nested game gets
  // the same defaults as one read alone.
  const std::string detail_in = R"({"game":{)" + kRequired + R"(},"trailers":[]})";
  expect_record_cases({
      {"a detail with only game and trailers", "catalog::Detail", detail_in,
       R"(ok {"game":)" + kGameWritten +
           R"(,"webPlayable":false,"credits":null,"trailers":[],"likes":null,"updates":[],"comments":null,"rating":null,"plays":null,"moreFrom":null})"},
      {"a detail without trailers", "catalog::Detail", R"({"game":{)" + kRequired + "}}",
       "err missing field `trailers`"},
      {"averageTenths 65535 reads", "catalog::Rating", R"({"averageTenths":65535,"votes":2})",
       R"(ok {"averageTenths":65535,"votes":2,"observedAt":null})"},
      {"averageTenths 65536 is refused", "catalog::Rating", R"({"averageTenths":65536,"votes":2})",
       "err invalid value: integer `65536`, expected u16"},
      {"a comment with only its required members", "catalog::GameComment",
       R"({"id":"c","replyCount":0,"createdAt":"t"})",
       R"(ok {"id":"c","author":null,"body":null,"score":0,"replyCount":0,"createdAt":"t","edited":false})"},
      {"a negative score reads", "catalog::GameComment",
       R"({"id":"c","score":-3,"replyCount":1,"createdAt":"t"})",
       R"(ok {"id":"c","author":null,"body":null,"score":-3,"replyCount":1,"createdAt":"t","edited":false})"},
      {"a score beyond i64 is refused", "catalog::GameComment",
       R"({"id":"c","score":9223372036854775808,"replyCount":1,"createdAt":"t"})",
       "err invalid value: integer `9223372036854775808`, expected i64"},
      {"score null is refused", "catalog::GameComment",
       R"({"id":"c","score":null,"replyCount":1,"createdAt":"t"})", "err invalid type: null, expected i64"},
      {"an update with its three required members", "catalog::Update",
       R"({"id":"u","reason":"","activatedAt":"t"})",
       R"(ok {"id":"u","reason":"","activatedAt":"t","title":null,"markdown":null})"},
  });
}

// In the array form the position decides the member: sort, cursor, parent. Trailing places may be
// missing, so ["top"] reads with a null cursor and parent, but sort has no default and an empty
// array fails. To give a parent without a cursor, null must hold the second place, as in
// ["new",null,"k9"].
TEST(CatalogRecords, ACommentsQueryIsReadStrictlyAsAnObjectOrAnArray) {
  // A sort may be a plain string or an object with one key and a null value; both are written back
  // as the string. Case matters, so Top is refused.
  expect_record_cases({
      {"the sort alone", "catalog::CommentsQuery", R"({"sort":"top"})",
       R"(ok {"sort":"top","cursor":null,"parent":null})"},
      {"all three", "catalog::CommentsQuery", R"({"sort":"new","cursor":"c2","parent":"k9"})",
       R"(ok {"sort":"new","cursor":"c2","parent":"k9"})"},
      {"the object form of the sort", "catalog::CommentsQuery", R"({"sort":{"top":null}})",
       R"(ok {"sort":"top","cursor":null,"parent":null})"},
      {"an array of one", "catalog::CommentsQuery", R"(["top"])",
       R"(ok {"sort":"top","cursor":null,"parent":null})"},
      {"an array of three", "catalog::CommentsQuery", R"(["new",null,"k9"])",
       R"(ok {"sort":"new","cursor":null,"parent":"k9"})"},
      {"an empty object", "catalog::CommentsQuery", "{}", "err missing field `sort`"},
      {"an unknown sort", "catalog::CommentsQuery", R"({"sort":"best"})",
       "err unknown variant `best`, expected `new` or `top`"},
      {"a capitalised sort", "catalog::CommentsQuery", R"({"sort":"Top"})",
       "err unknown variant `Top`, expected `new` or `top`"},
      {"an unknown member", "catalog::CommentsQuery", R"({"sort":"new","limit":10})",
       "err unknown field `limit`, expected one of `sort`, `cursor`, `parent`"},
      {"a bare string", "catalog::CommentsQuery", R"("new")",
       "err invalid type: string \"new\", expected struct CommentsQuery"},
      {"an empty array", "catalog::CommentsQuery", "[]",
       "err invalid length 0, expected struct CommentsQuery with 3 elements"},
      {"an array of four", "catalog::CommentsQuery", R"(["new",null,null,null])",
       "err invalid length 4, expected 3 elements in sequence"},
  });
}

// The kind decides which other members are allowed, and it may come after them in the input, so
// {"saved":true,"kind":"read"} must still be read as a read. Kinds without members, read and
// start, ignore extras, while like names saved as unknown. Whatever the input order, kind is
// written first.
TEST(CatalogRecords, GamePageActionsAreStrictExceptTheKindsWithoutMembers) {
  // The feedback actions are a separate set from the store events' Action: skip exists only here,
  // and dismiss belongs to neither. Among the plain records, a missing queueId becomes null but a
  // missing complete is an error.
  expect_record_cases({
      {"read ignores extra members", "auth::game_page::Action", R"({"saved":true,"kind":"read"})",
       R"(ok {"kind":"read"})"},
      {"save needs saved", "auth::game_page::Action", R"({"kind":"save"})", "err missing field `saved`"},
      {"like refuses saved", "auth::game_page::Action", R"({"kind":"like","liked":true,"saved":true})",
       "err unknown field `saved`, expected `liked`"},
      {"no kind", "auth::game_page::Action", R"({"liked":true})", "err missing field `kind`"},
      {"an unknown kind", "auth::game_page::Action", R"({"kind":"delete"})",
       "err unknown variant `delete`, expected one of `read`, `save`, `like`, `comment`"},
      {"a comment without key", "auth::game_page::Action", R"({"kind":"comment","body":"hi"})",
       "err missing field `key`"},
      {"a comment is written kind first", "auth::game_page::Action",
       R"({"key":"k","body":"hi","kind":"comment"})", R"(ok {"kind":"comment","body":"hi","key":"k"})"},
      {"feedback keeps camelCase", "auth::game_page::DiscoveryAction",
       R"({"kind":"feedback","action":"open","gameId":"g","queueId":"q"})",
       R"(ok {"kind":"feedback","queueId":"q","gameId":"g","action":"open"})"},
      {"dismiss is no discovery event", "auth::game_page::DiscoveryAction",
       R"({"kind":"feedback","queueId":"q","gameId":"g","action":"dismiss"})",
       "err unknown variant `dismiss`, expected one of `impression`, `open`, `skip`, `not_interested`"},
      {"start ignores extra members", "auth::game_page::DiscoveryAction", R"({"kind":"start","x":1})",
       R"(ok {"kind":"start"})"},
      {"the object form of a discovery event", "auth::game_page::DiscoveryEvent", R"({"skip":null})",
       R"(ok "skip")"},
      {"the object form of a problem", "auth::game_page::Problem", R"({"rate_limited":null})",
       R"(ok "rate_limited")"},
      {"a snapshot drops an extra member", "auth::game_page::Snapshot",
       R"({"playerId":"p","gameId":"g","saved":true,"liked":false,"likes":4,"x":1})",
       R"(ok {"playerId":"p","gameId":"g","saved":true,"liked":false,"likes":4})"},
      {"a snapshot with likes -1", "auth::game_page::Snapshot",
       R"({"playerId":"p","gameId":"g","saved":true,"liked":false,"likes":-1})",
       "err invalid value: integer `-1`, expected u64"},
      {"saved games without complete", "auth::game_page::SavedGames",
       R"({"playerId":"p","gameIds":[],"accountGameIds":[]})", "err missing field `complete`"},
      {"a discovery without a queue", "auth::game_page::Discovery", R"({"playerId":"p","gameIds":["g"]})",
       R"(ok {"playerId":"p","queueId":null,"gameIds":["g"]})"},
  });
}

// The two families treat absence differently: a front page writes a missing servedId as null,
// while an event leaves its optional members out, even when they were sent as null. Unknown
// members differ too, dropped from a front page and its rows but refused in an event.
TEST(CatalogRecords, FrontPagesAndStoreEventsWriteTheirMembersInOrder) {
  // The event with all its members is sent in exactly the reverse of the written order, which
  // shows that the output follows the description and not the input. A position of 65536 is one
  // past the largest u16 and is refused, not wrapped to 0.
  expect_record_cases({
      {"a front page without servedId and a row without tag", "auth::front_page::FrontPage",
       R"({"rows":[{"key":"r","kind":"tag","title":"T","items":[],"x":1}],"platform":"linux","lineupId":"l","y":2})",
       R"(ok {"lineupId":"l","servedId":null,"platform":"linux","rows":[{"key":"r","kind":"tag","title":"T","tag":null,"items":[]}]})"},
      {"a row without items", "auth::front_page::Row", R"({"key":"r","kind":"tag","title":"T"})",
       "err missing field `items`"},
      {"an event with its required members", "auth::store_events::Event",
       R"({"surface":"browse","gameId":"g","action":"view"})",
       R"(ok {"action":"view","gameId":"g","surface":"browse"})"},
      {"an event's optional members in their order", "auth::store_events::Event",
       R"({"position":3,"list":"q","row":"r","servedId":"s","surface":"front_page","gameId":"g","action":"open"})",
       R"(ok {"action":"open","gameId":"g","surface":"front_page","servedId":"s","row":"r","list":"q","position":3})"},
      {"null optional members are left out", "auth::store_events::Event",
       R"({"action":"save","gameId":"g","surface":"tag","row":null,"position":null})",
       R"(ok {"action":"save","gameId":"g","surface":"tag"})"},
      {"a position beyond u16", "auth::store_events::Event",
       R"({"action":"save","gameId":"g","surface":"tag","position":65536})",
       "err invalid value: integer `65536`, expected u16"},
      {"an unknown member", "auth::store_events::Event",
       R"({"action":"save","gameId":"g","surface":"tag","x":1})",
       "err unknown field `x`, expected one of `action`, `gameId`, `surface`, `servedId`, `row`, `list`, "
       "`position`"},
      {"the object form of a surface", "auth::store_events::Surface", R"({"creator":null})",
       R"(ok "creator")"},
  });
}

}  // namespace
