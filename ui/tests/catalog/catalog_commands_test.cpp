// The store's commands through the real orlume-probe and the stand-in daemon on its demo data, as
// separate processes: what each command sends (the daemon's request log) and what the page receives.

#include <gtest/gtest.h>

#include <string>

#include "orlume/testing/probe_world.hpp"

namespace {

using orlume::testing::expect_probe_cases;
using orlume::testing::logged_request;

// Holds one probe world for the length of a test. The rows of a table therefore talk to the same
// daemon, and a row that changes what it holds, such as the like of game_002, may be seen by the
// rows after it.
class StoreCommands : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no row runs against a daemon
  // that is not ready.
  void SetUp() override { ASSERT_TRUE(world_.ready()); }

  orlume::testing::ProbeWorld world_;
};

// Absent members are not treated alike. A null cursor is written as null, while a null shelf is
// left out; a missing player is left out of game_detail and game_updates but written as null in
// front_page and store_events. Top-level names change from playerId to player_id, while members
// inside an action or an event keep the page's spelling, such as queueId and gameId.
TEST_F(StoreCommands, EachCommandSendsItsMembersWrittenAsNullOrLeftOut) {
  // A row gives its reason, the command, the page's arguments, the request expected in the log and
  // the answer. An empty request means that the arguments were refused before anything was sent.
  // Many answers stop partway through their JSON, so they fix only what is written. Unknown
  // members differ by command: an extra one in a comments query is an error, one in a discovery
  // action is dropped. Store events are rewritten in a fixed order: position, sent first, comes
  // out last.
  expect_probe_cases(
      world_,
      {
          {"the first page of the catalogue", "desktop_catalog", "{}",
           logged_request(R"({"catalog":{"cursor":null}})"), R"(ok {"items":[{"id":"game_001",)"},
          {"a null shelf is no shelf", "desktop_catalog", R"({"shelf":null})",
           logged_request(R"({"catalog":{"cursor":null}})"), "ok {"},
          {"an empty cursor is sent as it is; one never handed out fails", "desktop_catalog",
           R"({"cursor":"","shelf":"discounted"})",
           logged_request(R"({"catalog":{"cursor":"","shelf":"discounted"}})"),
           R"(err "Could not load Orlume's games. Try again.")"},
          {"the shelf of games under ten dollars, by their price to pay", "desktop_catalog",
           R"({"shelf":"under_ten"})", logged_request(R"({"catalog":{"cursor":null,"shelf":"under_ten"}})"),
           R"(ok {"items":[{"id":"game_005",)"},
          {"a shelf code other than the three", "desktop_catalog", R"({"shelf":"Discounted"})", "",
           R"(err "invalid args `shelf` for command `desktop_catalog`: unknown variant `Discounted`)"},
          {"a path never handed out", "desktop_artwork", R"({"path":""})",
           logged_request(R"({"artwork":{"path":""}})"), R"(err "Artwork unavailable")"},
          {"an artwork path of the catalogue", "desktop_artwork", R"({"path":"art/game_003/icon"})",
           logged_request(R"({"artwork":{"path":"art/game_003/icon"}})"), R"(ok "data:image/svg+xml,)"},
          {"a detail without a player", "desktop_game_detail", R"({"game":"game_001","playerId":null})",
           logged_request(R"({"game_detail":{"game":"game_001"}})"), R"(ok {"game":{"id":"game_001",)"},
          {"a numeric game", "desktop_game_detail", R"({"game":7})", "", R"(err "invalid args `game`)"},
          {"an unknown game", "desktop_game_detail", R"({"game":"nope"})",
           logged_request(R"({"game_detail":{"game":"nope"}})"),
           "err \"This game\u2019s page couldn\u2019t load.\""},
          {"comments sent with all three query members", "desktop_game_comments",
           R"({"game":"g1","query":{"sort":"new"}})",
           logged_request(
               R"({"game_comments":{"game":"g1","query":{"sort":"new","cursor":null,"parent":null}}})"),
           "err \"Comments couldn\u2019t load.\""},
          {"a comment's replies", "desktop_game_comments",
           R"({"game":"game_004","query":{"sort":"new","parent":"game_004-c1"}})",
           logged_request(
               R"({"game_comments":{"game":"game_004","query":{"sort":"new","cursor":null,"parent":"game_004-c1"}}})"),
           R"(ok {"total":4,"items":[{"id":"game_004-c1-r1",)"},
          {"replies to a comment of another game", "desktop_game_comments",
           R"({"game":"game_002","query":{"sort":"top","parent":"game_001-c1"}})",
           logged_request(
               R"({"game_comments":{"game":"game_002","query":{"sort":"top","cursor":null,"parent":"game_001-c1"}}})"),
           "err \"Comments couldn\u2019t load.\""},
          {"a query with an unknown member", "desktop_game_comments",
           R"({"game":"g1","query":{"sort":"new","page":2}})", "", R"(err "invalid args `query`)"},
          {"updates of a player who is not signed in", "desktop_game_updates",
           R"({"game":"g1","playerId":"p1"})",
           logged_request(R"({"game_updates":{"game":"g1","cursor":null,"player_id":"p1"}})"),
           "err \"Updates couldn\u2019t load right now. Try again in a moment.\""},
          {"updates of a game", "desktop_game_updates", R"({"game":"game_004"})",
           logged_request(R"({"game_updates":{"game":"game_004","cursor":null}})"),
           R"(ok {"items":[{"id":"game_004-u)"},
          {"the front page without a player, served under an id the page's event rules take (fps_…)",
           "desktop_front_page", "{}", logged_request(R"({"front_page":{"player_id":null}})"),
           R"(ok {"lineupId":"lineup-demo","servedId":"fps_demo_)"},
          {"the front page of the signed-in player", "desktop_front_page", R"({"playerId":"player-demo"})",
           logged_request(R"({"front_page":{"player_id":"player-demo"}})"),
           R"(ok {"lineupId":"lineup-demo","servedId":"fps_demo_)"},
          {"a batch with one bad event sends nothing", "desktop_store_events",
           R"({"events":[{"action":"view","gameId":"g","surface":"browse"},{"action":"view","gameId":"h","surface":"nowhere"}]})",
           "", R"(err "invalid args `events`)"},
          {"store events leave absent members out", "desktop_store_events",
           R"({"events":[{"action":"view","gameId":"g","surface":"browse","row":null},{"position":2,"surface":"front_page","action":"open","gameId":"h","servedId":"s"}]})",
           logged_request(
               R"({"store_events":{"player_id":null,"events":[{"action":"view","gameId":"g","surface":"browse"},{"action":"open","gameId":"h","surface":"front_page","servedId":"s","position":2}]}})"),
           "ok null"},
          {"an empty batch is sent too", "desktop_store_events", R"({"events":[]})",
           logged_request(R"({"store_events":{"player_id":null,"events":[]}})"), "ok null"},
          {"a like of the signed-in player", "desktop_game_page",
           R"({"playerId":"player-demo","gameId":"game_002","action":{"kind":"like","liked":true}})",
           logged_request(
               R"({"game_page":{"player_id":"player-demo","game_id":"game_002","action":{"kind":"like","liked":true}}})"),
           R"(ok {"playerId":"player-demo","gameId":"game_002","saved":false,"liked":true,"likes":)"},
          {"another player's page", "desktop_game_page",
           R"({"playerId":"p9","gameId":"game_002","action":{"kind":"read"}})",
           logged_request(
               R"({"game_page":{"player_id":"p9","game_id":"game_002","action":{"kind":"read"}}})"),
           R"(err "sign_in_required")"},
          {"a save without saved", "desktop_game_page",
           R"({"playerId":"player-demo","gameId":"g","action":{"kind":"save"}})", "",
           R"(err "invalid args `action`)"},
          {"saved games", "desktop_saved_games", R"({"playerId":"player-demo"})",
           logged_request(R"({"saved_games":{"player_id":"player-demo"}})"),
           R"(ok {"playerId":"player-demo","gameIds":[)"},
          {"a discovery queue", "desktop_discovery",
           R"({"playerId":"player-demo","action":{"kind":"start","x":1}})",
           logged_request(R"({"discovery":{"player_id":"player-demo","action":{"kind":"start"}}})"),
           R"(ok {"playerId":"player-demo","queueId":"queue-)"},
          {"feedback on a queue never handed out", "desktop_discovery",
           R"({"playerId":"player-demo","action":{"kind":"feedback","queueId":"q","gameId":"g","action":"skip"}})",
           logged_request(
               R"({"discovery":{"player_id":"player-demo","action":{"kind":"feedback","queueId":"q","gameId":"g","action":"skip"}}})"),
           R"(err "not_found")"},
          {"a remix of a remixable game", "desktop_remix",
           R"({"playerId":"player-demo","gameId":"game_002"})",
           logged_request(R"({"remix":{"player_id":"player-demo","game_id":"game_002"}})"),
           R"(ok {"url":"https://downloads.orlume.games/v1/games/game_002/)"},
          {"a remix without a game", "desktop_remix", R"({"playerId":"player-demo"})", "",
           R"(err "invalid args `gameId`)"},
      });
}

// The demo library with its computer replaced by `target` (a JSON value).
std::string demo_library_on(const std::string& target) {
  // Read from the source tree on each call and changed only in memory, so the file that other
  // tests use stays as it is.
  std::string library = orlume::testing::read_file(std::filesystem::path(ORLUME_SOURCE_DIR) /
                                                   "stand-in-daemon" / "data" / "library.json");
  // Matched as exact text, with one space after the colon, so this must follow the layout of
  // library.json if that changes.
  const std::string demo_target = R"("target": "windows-amd64")";
  const std::size_t at = library.find(demo_target);
  // The target goes in as raw JSON and must bring its own quotes: "macos-arm64" with quotes gives
  // "target": "macos-arm64", while null gives "target": null. Only the first match is replaced.
  // The check is needed because replace() throws when its position is past the end; without a
  // match the library comes back unchanged.
  if (at != std::string::npos) library.replace(at, demo_target.size(), R"("target": )" + target);
  return library;
}

// Changes the computer in the library the daemon starts with, then reads the platform in the front
// page's answer. The architecture is dropped on the way, so windows-amd64 becomes windows and
// macos-arm64 becomes macos, and a library with a null target gets linux.
TEST(StoreFrontPage, IsMadeForTheLibrarysComputerAndLeadsItsFeaturedRowWithTheFeaturedModCard) {
  const struct {
    const char* why;
    // JSON text, so a string carries its quotes and null does not.
    std::string target;
    // The bare word, without quotes: they are added where the expected text is built.
    std::string platform;
  } cases[] = {
      {"the demo library, on Windows", R"("windows-amd64")", "windows"},
      {"a Mac", R"("macos-arm64")", "macos"},
      {"a library that names no computer", "null", "linux"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The library is handed over when the world is made, so each row needs a world of its own.
    orlume::testing::ProbeWorld world("normal", {{"library.json", demo_library_on(c.target)}});
    // Fatal for the whole test: if one world is not ready, the rows after it are not tried.
    ASSERT_TRUE(world.ready());
    const auto outcome = world.invoke("desktop_front_page", R"({"playerId":"player-demo"})");
    // One unbroken piece of JSON, so it fixes positions as well as values: the rows follow the
    // platform directly, the featured row is the first of them, and the QuillMere card is the
    // first item in it. A new member between any of these would break the match even if the order
    // of the cards stayed the same.
    const std::string lead = R"("platform":")" + c.platform +
                             R"(","rows":[{"key":"featured","kind":"featured","title":"Featured","tag":null,)"
                             R"("items":[{"id":"mod:quillmere","title":"QuillMere",)";
    // Searched for anywhere in the output, because the answer opens with other members, such as
    // the lineup's id. A failure prints at most the first 400 characters, and substr(0, 400) is
    // also valid on shorter or empty output.
    EXPECT_NE(outcome.out.find(lead), std::string::npos) << outcome.out.substr(0, 400);
  }
}

}  // namespace
