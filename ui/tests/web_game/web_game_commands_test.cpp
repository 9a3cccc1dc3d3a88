// The web-game commands on the application's wiring (headless backend) against the stand-in
// daemon's demo catalogue: what each play sends, the window it opens, the window's keys, and how
// stops and account changes close windows.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "orlume/core/json/write.hpp"
#include "orlume/demo_website.hpp"
#include "orlume/native/web_game/games.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/headless_calls.hpp"

namespace orlume::native::web_game {
namespace {

using namespace std::chrono_literals;

// Drives the play, stop and window-key commands through a headless application and checks replies,
// daemon requests, windows and the registry of open games. The fixture turns each reply into one
// line of text and reads the registry as JSON, so a test can compare both as plain strings. An
// account has to own the registry before a play can succeed, and a changed revision takes the
// games away again. Labels count up within a test, so an expected web-game-N depends on the
// openings reserved before it. The last two tests run the main-thread queue themselves, because
// there the order of the work is what matters.
constexpr std::string_view kWebGame = "game_003";  // published for the web in the demo catalogue
// Where the daemon launches it: a demo build's stand-in website, or the platform's web-game host.
const std::string kGames = orlume::demo_website::website()
                               ? std::string(orlume::demo_website::website()->origin) + "/g/"
                               : "https://copper-harbor-2.play.orlume.games/g/";
// Built from kGames during static initialisation, so it has to stay below it: globals in one
// source file are initialised in the order they are defined.
const std::string kLaunch = kGames + "game_003/";

// Whether `done` holds within `limit`, looked at every few milliseconds.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
  // A steady clock keeps the limit right even if the system time is changed during the wait.
  const auto until = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so it is looked at once even with a limit of
  // zero. Nothing here runs the backend's queue, which lets a test wait for a worker while
  // main-thread work stays queued.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// Puts both ids into the JSON as they are, without escaping, so they must not contain quotes or
// backslashes.
std::string play_args(std::string_view player, std::string_view game) {
  return R"({"playerId":")" + std::string(player) + R"(","gameId":")" + std::string(game) + R"("})";
}

class WebGameCommands : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on an application
  // that did not start.
  void SetUp() override { ASSERT_TRUE(application_.ready()); }

  // Hands the account straight to the games state instead of going through the daemon. Calling it
  // again with another revision is how the tests stage an account change.
  void sign_in(std::uint64_t revision, std::string player = "player-demo") {
    orlume::auth::Account account{
        .revision = revision,
        .status = orlume::auth::Status::signed_in,
        .player = orlume::auth::Player{.user_id = std::move(player), .name = "Demo", .handle = "demo"}};
    application_.state.games->account(*application_.app, account);
  }

  // Joins the outcome and the raw JSON reply. An error string therefore keeps its quotes, as in
  // err "not_found", and a command without a result reads ok null. The webview argument names the
  // calling window, which is how the key commands say which game window they mean.
  std::string answer(std::string command, std::string args, std::string webview = "main") {
    const auto reply = application_.call(std::move(command), std::move(args), std::move(webview));
    return (reply.ok ? "ok " : "err ") + reply.json;
  }

  // A running total for the whole test, so an unchanged number after a step means the step asked
  // the daemon nothing.
  std::size_t requests() const { return application_.requests().size(); }

  // Takes the snapshot inside with_owner, where the bookkeeping is reachable. If it cannot be
  // written as JSON, the word "unwritable" makes the comparison fail with a readable message.
  std::string registry() {
    return application_.state.games->with_owner(
        [](Owner& owner) { return json::write(owner.windows.snapshot()).value_or("unwritable"); });
  }

  bool window_exists(const std::string& label) {
    // Window creation and closing can still be waiting in the main-thread queue. Without this pump
    // the lookup could report the state from before the last command.
    application_.backend->pump();
    return application_.app->window(label).has_value();
  }

  // GoogleTest builds a new fixture for each test, so requests, windows and label numbers start
  // afresh every time.
  test::ApplicationWorld application_;
};

TEST_F(WebGameCommands, APlayOpensOneFullScreenWindowKeptOnTheGame) {
  EXPECT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), R"(err "sign_in_required")");
  EXPECT_EQ(requests(), 0U) << "no owner: nothing is asked";

  sign_in(1);
  EXPECT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), "ok null");
  EXPECT_EQ(requests(), 1U);
  // The label is still number 1, which shows that the play refused before sign-in used up no
  // label.
  const auto record = application_.backend->window_record("web-game-1");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->spec.title, "Copper Harbor");
  EXPECT_EQ(record->spec.url, kLaunch);
  EXPECT_EQ(record->spec.width, 1280);
  EXPECT_EQ(record->spec.height, 800);
  EXPECT_FALSE(record->spec.file_drop);
  EXPECT_NE(record->spec.init_script.find("desktop_web_game_window"), std::string::npos);
  EXPECT_TRUE(record->state.fullscreen);
  // Fatal because the next lines call this function.
  ASSERT_TRUE(record->spec.navigation_allowed);
  // A deeper path with a query and a fragment stays within the game's own folder. The two refusals
  // below each change one thing: another game on the same host, then the same path on another
  // host.
  EXPECT_TRUE(record->spec.navigation_allowed(kLaunch + "level-2?x#y"));
  EXPECT_FALSE(record->spec.navigation_allowed(kGames + "game_004/"));
  EXPECT_FALSE(record->spec.navigation_allowed("https://elsewhere.example/g/game_003/"));
  EXPECT_EQ(
      registry(),
      R"({"playerId":"player-demo","accountRevision":1,"games":[{"gameId":"game_003","windowId":"web-game-1"}]})");

  // A second play shows the window it has and asks nothing.
  EXPECT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), "ok null");
  // The total is still the 1 from the first play, so the address was not fetched again.
  EXPECT_EQ(requests(), 1U);
  EXPECT_FALSE(window_exists("web-game-2"));
}

TEST_F(WebGameCommands, AFailedLaunchFreesTheGamesEntry) {
  sign_in(1);
  struct Case {
    const char* why;
    std::string args;
    const char* answer;
  };
  const Case cases[] = {
      {"a game without a web launch", play_args("player-demo", "game_001"), R"(err "not_found")"},
      {"a game the catalogue does not have", play_args("player-demo", "nope"), R"(err "not_found")"},
      {"another player", play_args("player-9", kWebGame), R"(err "sign_in_required")"},
  };
  // The registry is read after each case, so an entry left behind is reported against the play
  // that caused it.
  for (const Case& c : cases) {
    EXPECT_EQ(answer("desktop_play_web_game", c.args), c.answer) << c.why;
    EXPECT_EQ(registry(), R"({"playerId":"player-demo","accountRevision":1,"games":[]})") << c.why;
  }
  // The two unknown games each cost one request and the third case none, which gives 2.
  EXPECT_EQ(requests(), 2U) << "another player's play is refused before asking";
}

TEST_F(WebGameCommands, TheGameWindowsKeysChangeOnlyARegisteredWindow) {
  sign_in(1);
  ASSERT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), "ok null");
  // Looks the record up again on every call and dereferences it unchecked, so it may be used only
  // while web-game-1 exists.
  const auto fullscreen = [&] { return application_.backend->window_record("web-game-1")->state.fullscreen; };

  EXPECT_EQ(answer("desktop_web_game_window", R"({"action":"toggle_fullscreen"})", "web-game-1"), "ok null");
  EXPECT_FALSE(fullscreen());
  // An action may be a bare string or an object with the name as its key and null as its value.
  // Both forms reach the same toggle: the window starts full screen, the first call turns it off
  // and this one turns it on.
  EXPECT_EQ(answer("desktop_web_game_window", R"({"action":{"toggle_fullscreen":null}})", "web-game-1"),
            "ok null");
  EXPECT_TRUE(fullscreen());
  EXPECT_EQ(answer("desktop_web_game_window", R"({"action":"exit_fullscreen"})", "web-game-1"), "ok null");
  EXPECT_FALSE(fullscreen());
  EXPECT_EQ(answer("desktop_web_game_window", R"({"action":"exit_fullscreen"})", "web-game-1"), "ok null")
      << "leaving full screen when not in it changes nothing";
  // An unknown action fails while the arguments are read. Only the start of the message is
  // compared, which leaves the rest of its wording free to change.
  EXPECT_TRUE(answer("desktop_web_game_window", R"({"action":"maximise"})", "web-game-1")
                  .starts_with("err \"invalid args `action` for command `desktop_web_game_window`"));

  // Closing goes through the usual close path: the main window comes forward, the entry is freed.
  EXPECT_EQ(answer("desktop_web_game_window", R"({"action":"close"})", "web-game-1"), "ok null");
  EXPECT_FALSE(window_exists("web-game-1"));
  EXPECT_EQ(registry(), R"({"playerId":"player-demo","accountRevision":1,"games":[]})");
}

TEST_F(WebGameCommands, StopsAndAccountChangesDestroyTheWindows) {
  sign_in(1);
  ASSERT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), "ok null");
  // Player and game match the open window and only the window id differs, so this id alone must
  // prevent the stop. The command still answers ok null.
  const std::string stop_other = R"({"playerId":"player-demo","gameId":"game_003","windowId":"web-game-9"})";
  EXPECT_EQ(answer("desktop_stop_web_game", stop_other), "ok null");
  EXPECT_TRUE(window_exists("web-game-1")) << "a window id the registry does not have stops nothing";

  EXPECT_EQ(answer("desktop_stop_web_game",
                   R"({"playerId":"player-demo","gameId":"game_003","windowId":"web-game-1"})"),
            "ok null");
  EXPECT_FALSE(window_exists("web-game-1"));
  EXPECT_EQ(registry(), R"({"playerId":"player-demo","accountRevision":1,"games":[]})");

  ASSERT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), "ok null");
  // The same game gets a new label, because the stopped window's number is not given out again.
  ASSERT_TRUE(window_exists("web-game-2"));
  // A window whose entry was dropped before the window went away answers "Game closed" and stays.
  application_.state.games->with_owner([](Owner& owner) { owner.windows.close("web-game-2"); });
  EXPECT_EQ(answer("desktop_web_game_window", R"({"action":"close"})", "web-game-2"), R"(err "Game closed")");
  EXPECT_TRUE(window_exists("web-game-2"));

  // The game_003 window is still open but unregistered, so a different game supplies a registered
  // one for the account change.
  ASSERT_EQ(answer("desktop_play_web_game", play_args("player-demo", "game_004")), "ok null");
  ASSERT_TRUE(window_exists("web-game-3"));
  sign_in(2);
  EXPECT_FALSE(window_exists("web-game-3")) << "a new revision of the same account closes every game";
  EXPECT_EQ(registry(), R"({"playerId":"player-demo","accountRevision":2,"games":[]})");
}

TEST_F(WebGameCommands, AnAccountChangeWhileTheWindowWaitsForTheMainThreadOpensNothing) {
  sign_in(1);
  // The play runs on a worker; its window creation waits in the main thread's queue, unrun.
  const std::uint64_t call =
      application_.backend->invoke("main", "desktop_play_web_game", play_args("player-demo", kWebGame));
  // Runs exactly one queued item, the page's call. Draining the queue here could also run the
  // window creation that has to stay waiting.
  ASSERT_TRUE(application_.backend->run_next()) << "the page's call reaches the dispatcher";
  // One request shows that the daemon was asked, and a non-empty queue that the creation is
  // waiting. Only then does the account change fall between the two.
  ASSERT_TRUE(within(10s, [&] { return requests() == 1 && application_.backend->queued() > 0; }))
      << requests() << " requests, " << application_.backend->queued() << " queued, window "
      << application_.backend->window_record("web-game-1").has_value();
  sign_in(2);
  // Now the queue runs, and the waiting creation meets an owner at revision 2 although its play
  // began at revision 1.
  ASSERT_TRUE(application_.backend->run_until(
      [&] { return orlume::testing::answer_to(*application_.journal, call).has_value(); }, 10s));
  // From here this local hides the fixture's answer(). The assertion above guarantees that it
  // holds a value.
  const auto answer = orlume::testing::answer_to(*application_.journal, call);
  EXPECT_EQ(answer->json, R"("sign_in_required")");
  EXPECT_FALSE(window_exists("web-game-1"));
  EXPECT_EQ(registry(), R"({"playerId":"player-demo","accountRevision":2,"games":[]})");
}

TEST_F(WebGameCommands, TheRegistryIsPublishedOnTheStatusChannelAtEveryChange) {
  application_.adopt_daemon();
  std::uint64_t channel = 0;
  (void)application_.backend->invoke("main", "desktop_connect", application_.connect_arguments(channel));
  // Picks this channel's registry messages out of the journal in the order sent. It rereads the
  // whole journal each time, so the counts below include everything since the connection.
  const auto web_games = [&] {
    std::vector<std::string> sent;
    for (const auto& message : application_.journal->all<platform::headless::entry::Channel>()) {
      if (message.channel == channel && message.json.starts_with(R"({"state":"web_games")"))
        sent.push_back(message.json);
    }
    return sent;
  };
  // Waits for the empty state and then the signed-in owner. This test never calls sign_in(), so
  // the owner comes from the connection, and playing earlier could be refused.
  ASSERT_TRUE(application_.backend->run_until([&] { return web_games().size() >= 2; }, 10s)) << [&] {
    std::string all;
    for (const auto& message : application_.journal->all<platform::headless::entry::Channel>())
      all += message.json.substr(0, 200) + "\n";
    return all;
  }();
  ASSERT_EQ(answer("desktop_play_web_game", play_args("player-demo", kWebGame)), "ok null");
  ASSERT_EQ(answer("desktop_play_web_game", play_args("player-demo", "game_001")), R"(err "not_found")");
  // Stops just before the revision number, which the connection decides, so the checks match the
  // text on either side of it.
  const std::string player =
      R"({"state":"web_games","web_games":{"playerId":"player-demo","accountRevision":)";
  const std::vector<std::string> sent = web_games();
  // Two messages from connecting, one from the successful play, and two from the failed one, which
  // adds its entry and removes it again.
  ASSERT_EQ(sent.size(), 5U);
  EXPECT_EQ(sent[0],
            R"({"state":"web_games","web_games":{"playerId":null,"accountRevision":null,"games":[]}})")
      << "a new channel gets the state at once";
  EXPECT_TRUE(sent[1].starts_with(player)) << sent[1];
  EXPECT_TRUE(sent[1].ends_with(R"(,"games":[]}})")) << sent[1];
  EXPECT_TRUE(sent[2].ends_with(R"(,"games":[{"gameId":"game_003","windowId":"web-game-1"}]}})"))
      << "listed as soon as its label is reserved";
  // game_001 comes first although its label is newer, because the list is ordered by game id.
  EXPECT_TRUE(sent[3].ends_with(R"(,"games":[{"gameId":"game_001","windowId":"web-game-2"},)"
                                R"({"gameId":"game_003","windowId":"web-game-1"}]}})"));
  EXPECT_TRUE(sent[4].ends_with(R"(,"games":[{"gameId":"game_003","windowId":"web-game-1"}]}})"))
      << "a failed launch frees its entry";

  // The connection ends before the application: the daemon goes, every game window closes.
  application_.kill();
  // Losing the daemon must add exactly one message to the five, the one with no owner.
  ASSERT_TRUE(application_.backend->run_until([&] { return web_games().size() == 6; }, 10s));
  EXPECT_EQ(web_games().back(),
            R"({"state":"web_games","web_games":{"playerId":null,"accountRevision":null,"games":[]}})");
  EXPECT_TRUE(application_.backend->run_until([&] { return !application_.app->window("web-game-1"); }, 10s));
}

}  // namespace
}  // namespace orlume::native::web_game
