// The store's commands through the real orlume-probe and the stand-in daemon on its demo data, as
// separate processes: what each command sends (the daemon's request log) and what the page receives.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/process.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StoreCommands : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(orlume::testing::daemon_listens_within(control_, 5s)); }

  // The probe's lines for one invocation, and the requests the daemon received meanwhile.
  struct Outcome {
    std::string out;
    std::vector<std::string> sent;
  };
  Outcome invoke(const std::string& command, const std::string& arguments) {
    const std::size_t before = requests().size();
    orlume::testing::ProbeOptions options;
    options.environment = {{"XDG_DATA_HOME", (root_.path() / "data").string()}};
    const auto run = orlume::testing::probe({"invoke", command, arguments}, options);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> all = requests();
    return {run.out, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end())};
  }

  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::istringstream text(fs::exists(log_) ? orlume::testing::read_file(log_) : "");
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  orlume::testing::TempDir root_;
  fs::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  fs::path log_ = root_.path() / "requests.log";
  orlume::testing::Process daemon_ =
      orlume::testing::stand_in_daemon({"--data-dir", control_.string(), "--request-log", log_.string()});
};

std::string request(const std::string& command) {
  return R"({"version":16,"command":)" + command + "}";
}

struct Case {
  const char* why;
  const char* command;
  std::string arguments;
  std::string sent;    // the one request, or empty when nothing may be sent
  std::string answer;  // the start of the probe's answer line
};

TEST_F(StoreCommands, EachCommandSendsItsMembersWrittenAsNullOrLeftOut) {
  const Case cases[] = {
      {"the first page of the catalogue", "desktop_catalog", "{}", request(R"({"catalog":{"cursor":null}})"),
       R"(ok {"items":[{"id":"game-001",)"},
      {"a null shelf is no shelf", "desktop_catalog", R"({"shelf":null})",
       request(R"({"catalog":{"cursor":null}})"), "ok {"},
      {"an empty cursor is sent as it is; one never handed out fails", "desktop_catalog",
       R"({"cursor":"","shelf":"discounted"})", request(R"({"catalog":{"cursor":"","shelf":"discounted"}})"),
       R"(err "Could not load Orlume's games. Try again.")"},
      {"the shelf of games under ten dollars, by their price to pay", "desktop_catalog", R"({"shelf":"under_ten"})",
       request(R"({"catalog":{"cursor":null,"shelf":"under_ten"}})"), R"(ok {"items":[{"id":"game-005",)"},
      {"a shelf code other than the three", "desktop_catalog", R"({"shelf":"Discounted"})", "",
       R"(err "invalid args `shelf` for command `desktop_catalog`: unknown variant `Discounted`)"},
      {"a path never handed out", "desktop_artwork", R"({"path":""})", request(R"({"artwork":{"path":""}})"),
       R"(err "Artwork unavailable")"},
      {"an artwork path of the catalogue", "desktop_artwork", R"({"path":"art/game-003/icon"})",
       request(R"({"artwork":{"path":"art/game-003/icon"}})"), R"(ok "data:image/svg+xml,)"},
      {"a detail without a player", "desktop_game_detail", R"({"game":"game-001","playerId":null})",
       request(R"({"game_detail":{"game":"game-001"}})"), R"(ok {"game":{"id":"game-001",)"},
      {"a numeric game", "desktop_game_detail", R"({"game":7})", "", R"(err "invalid args `game`)"},
      {"an unknown game", "desktop_game_detail", R"({"game":"nope"})",
       request(R"({"game_detail":{"game":"nope"}})"), "err \"This game\u2019s page couldn\u2019t load.\""},
      {"comments sent with all three query members", "desktop_game_comments",
       R"({"game":"g1","query":{"sort":"new"}})",
       request(R"({"game_comments":{"game":"g1","query":{"sort":"new","cursor":null,"parent":null}}})"),
       "err \"Comments couldn\u2019t load.\""},
      {"a query with an unknown member", "desktop_game_comments",
       R"({"game":"g1","query":{"sort":"new","page":2}})", "", R"(err "invalid args `query`)"},
      {"updates of a player who is not signed in", "desktop_game_updates", R"({"game":"g1","playerId":"p1"})",
       request(R"({"game_updates":{"game":"g1","cursor":null,"player_id":"p1"}})"),
       "err \"Updates couldn\u2019t load right now. Try again in a moment.\""},
      {"updates of a game", "desktop_game_updates", R"({"game":"game-004"})",
       request(R"({"game_updates":{"game":"game-004","cursor":null}})"), R"(ok {"items":[{"id":"game-004-u)"},
      {"the front page without a player, served under an id the page's event rules take (fps_…)", "desktop_front_page", "{}",
       request(R"({"front_page":{"player_id":null}})"),
       R"(ok {"lineupId":"lineup-demo","servedId":"fps_demo_)"},
      {"the front page of the signed-in player", "desktop_front_page", R"({"playerId":"player-demo"})",
       request(R"({"front_page":{"player_id":"player-demo"}})"), R"(ok {"lineupId":"lineup-demo","servedId":"fps_demo_)"},
      {"a batch with one bad event sends nothing", "desktop_store_events",
       R"({"events":[{"action":"view","gameId":"g","surface":"browse"},{"action":"view","gameId":"h","surface":"nowhere"}]})",
       "", R"(err "invalid args `events`)"},
      {"store events leave absent members out", "desktop_store_events",
       R"({"events":[{"action":"view","gameId":"g","surface":"browse","row":null},{"position":2,"surface":"front_page","action":"open","gameId":"h","servedId":"s"}]})",
       request(
           R"({"store_events":{"player_id":null,"events":[{"action":"view","gameId":"g","surface":"browse"},{"action":"open","gameId":"h","surface":"front_page","servedId":"s","position":2}]}})"),
       "ok null"},
      {"an empty batch is sent too", "desktop_store_events", R"({"events":[]})",
       request(R"({"store_events":{"player_id":null,"events":[]}})"), "ok null"},
      {"a like of the signed-in player", "desktop_game_page",
       R"({"playerId":"player-demo","gameId":"game-002","action":{"kind":"like","liked":true}})",
       request(
           R"({"game_page":{"player_id":"player-demo","game_id":"game-002","action":{"kind":"like","liked":true}}})"),
       R"(ok {"playerId":"player-demo","gameId":"game-002","saved":false,"liked":true,"likes":)"},
      {"another player's page", "desktop_game_page",
       R"({"playerId":"p9","gameId":"game-002","action":{"kind":"read"}})",
       request(R"({"game_page":{"player_id":"p9","game_id":"game-002","action":{"kind":"read"}}})"),
       R"(err "sign_in_required")"},
      {"a save without saved", "desktop_game_page",
       R"({"playerId":"player-demo","gameId":"g","action":{"kind":"save"}})", "",
       R"(err "invalid args `action`)"},
      {"saved games", "desktop_saved_games", R"({"playerId":"player-demo"})",
       request(R"({"saved_games":{"player_id":"player-demo"}})"),
       R"(ok {"playerId":"player-demo","gameIds":[)"},
      {"a discovery queue", "desktop_discovery",
       R"({"playerId":"player-demo","action":{"kind":"start","x":1}})",
       request(R"({"discovery":{"player_id":"player-demo","action":{"kind":"start"}}})"),
       R"(ok {"playerId":"player-demo","queueId":"queue-)"},
      {"feedback on a queue never handed out", "desktop_discovery",
       R"({"playerId":"player-demo","action":{"kind":"feedback","queueId":"q","gameId":"g","action":"skip"}})",
       request(
           R"({"discovery":{"player_id":"player-demo","action":{"kind":"feedback","queueId":"q","gameId":"g","action":"skip"}}})"),
       R"(err "not_found")"},
      {"a remix of a remixable game", "desktop_remix", R"({"playerId":"player-demo","gameId":"game-002"})",
       request(R"({"remix":{"player_id":"player-demo","game_id":"game-002"}})"),
       R"(ok {"url":"https://downloads.orlume.games/v1/games/game-002/)"},
      {"a remix without a game", "desktop_remix", R"({"playerId":"player-demo"})", "",
       R"(err "invalid args `gameId`)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome outcome = invoke(c.command, c.arguments);
    EXPECT_TRUE(outcome.out.starts_with(c.answer)) << outcome.out.substr(0, 300);
    const std::vector<std::string> sent =
        std::string(c.sent).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent};
    EXPECT_EQ(outcome.sent, sent);
  }
}

}  // namespace
