/*
 * Checks how successive library snapshots turn into domain events such as download_started,
 * game_crashed and play_clicked. Each snapshot is the whole library; the state compares it with
 * what it has seen of each game and queues events for the changes. The small builders at the top
 * make the items, events() turns the queue into readable lines, and the fixture pushes snapshots a
 * second apart. Calls such as requested and cancelled go between two snapshots, because they
 * affect how the next change is reported. Two plain tests at the end cover the exit and problem
 * codes.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "orlume/analytics/game_properties.hpp"
#include "orlume/core/json/record.hpp"
#include "support.hpp"

namespace orlume::analytics {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;
using testing::open_state;
using enum LibraryStatus;
using Launch = LaunchStatus;

constexpr std::string_view GAME = "game_a1";

// The defaults describe an idle game with nothing installed and no update, so a call names only
// what matters to its test.
LibraryItem item(LibraryStatus status, bool installed = false, bool update = false,
                 Launch launch = Launch::idle) {
  return LibraryItem{.game_id = std::string(GAME),
                     .status = status,
                     .launch = launch,
                     .installed = installed,
                     .update_available = update};
}

LibrarySnapshot snapshot_of(std::vector<LibraryItem> items) {
  LibrarySnapshot snapshot;
  snapshot.items = std::move(items);
  return snapshot;
}

// This helper and the two below take the item by value and return the changed copy, so they can be
// nested and leave the original item as it was.
LibraryItem with_problem(LibraryItem base, acquisition::Problem problem) {
  base.problem = problem;
  return base;
}

LibraryItem named(LibraryItem base, std::string id) {
  base.game_id = std::move(id);
  return base;
}

LibraryItem with_crash(LibraryItem base, Crash crash) {
  base.crash = crash;
  return base;
}

// The domain events queued after the held start-up ones, each as "name key=value ...", with the
// stamped properties left out.
std::vector<std::string> events(const Analytics& state) {
  static const std::set<std::string, std::less<>> shown{"game_id",  "kind",        "automatic", "reason",
                                                        "status",   "signal",      "code",      "played_for",
                                                        "starting", "needs_update"};
  std::vector<std::string> out;
  for (const auto& event : state.queue) {
    // app_opened comes from signing in and would otherwise lead each expected list.
    if (event.event == "app_opened") continue;
    std::string line = event.event;
    for (const auto& member : event.properties.as_object()) {
      if (!shown.contains(member.key)) continue;
      auto written = json::write(member.value);
      // Values are written as JSON, so strings keep their quotes and booleans have none:
      // kind="install" but automatic=true. A value that cannot be written shows as a question
      // mark.
      line += " " + member.key + "=" + (written ? *written : "?");
    }
    out.push_back(line);
  }
  return out;
}

// An eligible state that has seen the first of `snapshots`, then each following one a second apart.
class LibraryHook : public ::testing::Test {
 protected:
  // Signing in first makes the state eligible, so library events go straight to the queue.
  LibraryHook() : state(open_state(std::nullopt, clock)) { testing::sign_in_adult(state); }

  // The clock moves on before each snapshot, which keeps long sequences under the per-second cap.
  // The list is the complete library: a game left out of it counts as gone.
  void push(std::initializer_list<LibraryItem> items) {
    clock.advance(1s);
    state.library(snapshot_of(std::vector<LibraryItem>(items)));
  }
  void sequence(std::initializer_list<LibraryItem> steps) {
    for (const auto& step : steps) push({step});
  }

  // Declared before the state because the constructor opens the state with it.
  ManualClock clock;
  Analytics state;
};

// With nothing to compare against, a running download cannot be told from a new one, so no event
// is made. The kind is still noted, ready for when the download ends.
TEST_F(LibraryHook, TheFirstStateAfterStartProducesNothing) {
  push({item(downloading), named(item(complete, true, false, Launch::running), "game_b2")});
  EXPECT_TRUE(events(state).empty());
  EXPECT_EQ(state.seen.at(std::string(GAME)).download_kind, DownloadKind::install);
}

// queued opens the download and complete closes it. Pausing, resuming and verifying in between
// belong to the same download and add no events.
TEST_F(LibraryHook, APausedAndResumedDownloadStartsAndCompletesOnce) {
  sequence({item(not_installed), item(queued), item(downloading), item(paused), item(downloading),
            item(verifying), item(complete, true)});
  EXPECT_EQ(events(state),
            (std::vector<std::string>{R"(download_started automatic=true game_id="game_a1" kind="install")",
                                      R"(download_completed game_id="game_a1" kind="install")"}));
}

// Both snapshots matter: an update counts whether it was known before the download or appears only
// with it, and an updating launch means update even without the flag. An installed game with
// neither is a repair.
TEST_F(LibraryHook, TheKindFollowsWhatWasInstalledAndWhatIsAvailable) {
  struct Case {
    LibraryItem before;
    LibraryItem during;
    std::string kind;
    std::string why;
  } cases[] = {
      {item(not_installed), item(downloading), "install", "nothing was installed"},
      {item(complete, true, true), item(downloading, true, true), "update", "an update was available"},
      {item(complete, true), item(downloading, true, true), "update", "an update became available"},
      {item(complete, true), item(downloading, true, false, Launch::updating), "update",
       "the launch is updating"},
      {item(complete, true), item(downloading, true), "repair", "installed and current"},
      {item(failed), item(queued), "install", "a failed install retried"},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps the game seen in one from becoming the starting point of
    // the next.
    Analytics fresh = open_state(std::nullopt, clock);
    testing::sign_in_adult(fresh);
    fresh.library(snapshot_of({c.before}));
    fresh.library(snapshot_of({c.during}));
    ASSERT_FALSE(events(fresh).empty()) << c.why;
    EXPECT_NE(events(fresh).front().find("kind=\"" + c.kind + "\""), std::string::npos) << c.why;
  }
}

TEST_F(LibraryHook, ADownloadThePlayerAskedForIsNotAutomatic) {
  push({item(failed)});
  // The request comes before the snapshot that shows the download, since it is matched when the
  // start is seen.
  state.requested(GAME);
  push({item(queued)});
  EXPECT_EQ(events(state).back(), R"(download_started automatic=false game_id="game_a1" kind="install")");
  // The start uses up the request. If it stayed, later downloads the daemon began by itself would
  // be reported as the player's.
  EXPECT_FALSE(state.requested_games.contains(GAME));
  // The next one the daemon starts by itself is automatic again, unless the launch is updating.
  sequence({item(failed), item(queued)});
  EXPECT_NE(events(state).back().find("automatic=true"), std::string::npos);
  sequence({item(complete, true), item(downloading, true, false, Launch::updating)});
  EXPECT_NE(events(state).back().find("automatic=false"), std::string::npos);
}

// Both ways out are tried, back to complete and failed with a problem, and each would normally
// give an end event. The one event left is the start.
TEST_F(LibraryHook, ACancelledDownloadHasNoEndEvent) {
  for (const auto& end :
       {item(complete, true), with_problem(item(failed), acquisition::Problem::not_enough_space)}) {
    Analytics fresh = open_state(std::nullopt, clock);
    testing::sign_in_adult(fresh);
    fresh.library(snapshot_of({item(not_installed)}));
    fresh.library(snapshot_of({item(downloading)}));
    fresh.cancelled(GAME);
    fresh.library(snapshot_of({end}));
    EXPECT_EQ(events(fresh).size(), 1u) << events(fresh).back();
    // The mark is removed with the download it belongs to, so it cannot silence the end of a later
    // one.
    EXPECT_TRUE(fresh.cancelled_games.empty());
  }
}

TEST_F(LibraryHook, AFailedDownloadCarriesItsProblemCode) {
  sequence({item(complete, true, true), item(downloading, true, true),
            with_problem(item(failed, true, true), acquisition::Problem::not_enough_space)});
  EXPECT_EQ(events(state).back(),
            R"(download_failed game_id="game_a1" kind="update" reason="not_enough_space")");
  // Without a problem, no failure event.
  sequence({item(downloading, true, true), item(failed, true, true)});
  // rfind with position 0 returns 0 only when the line begins with the text. The last event is the
  // start of the second download, so its failure without a problem added nothing.
  EXPECT_EQ(events(state).back().rfind("download_started", 0), 0u);
}

// The last snapshot is complete but still has an update available, so the download did not bring
// the game up to date and only the start is reported.
TEST_F(LibraryHook, AnUpdateThatEndsWithAnotherAvailableIsNotCompleted) {
  sequence({item(complete, true, true), item(downloading, true, true), item(complete, true, true)});
  EXPECT_EQ(events(state),
            std::vector<std::string>{R"(download_started automatic=true game_id="game_a1" kind="update")"});
}

// The times sit at the edges of the bands: 59 s is still under a minute, while 600 s and 3600 s
// already belong to the higher band.
TEST_F(LibraryHook, ACrashAfterRunningSaysHowLongItRan) {
  struct Case {
    std::chrono::seconds ran;
    std::string band;
  } cases[] = {{59s, "under_1m"}, {600s, "10_60m"}, {3600s, "over_1h"}};
  for (const auto& c : cases) {
    Analytics fresh = open_state(std::nullopt, clock);
    testing::sign_in_adult(fresh);
    fresh.library(snapshot_of({item(complete, true)}));
    fresh.library(snapshot_of({item(complete, true, false, Launch::starting)}));
    fresh.library(snapshot_of({item(complete, true, false, Launch::running)}));
    // The clock moves only between the running snapshot and the crash, so the measured time is
    // exactly c.ran.
    clock.advance(c.ran);
    fresh.library(snapshot_of({with_crash(item(complete, true), Crash{.signal = 11})}));
    EXPECT_EQ(events(fresh), std::vector<std::string>{R"(game_crashed game_id="game_a1" played_for=")" +
                                                      c.band + R"(" signal="11" status="signal_11")"});
  }
}

// The start of the run was not seen, so its length is unknown and played_for is left out. The
// crash is still reported.
TEST_F(LibraryHook, AGameFirstSeenRunningGetsNoPlayedFor) {
  sequence(
      {item(complete, true, false, Launch::running), with_crash(item(complete, true), Crash{.code = 3})});
  EXPECT_EQ(events(state),
            std::vector<std::string>{R"(game_crashed code="3" game_id="game_a1" status="exit_code_3")"});
}

// What the game was doing before the stop decides: the same launch_failed problem gives an event
// after starting and none after running.
TEST_F(LibraryHook, AStopWhileStartingWithAProblemIsAFailedLaunch) {
  const LibraryItem launching = item(complete, true, false, Launch::starting);
  sequence({item(complete, true), launching,
            with_problem(item(complete, true), acquisition::Problem::launch_failed)});
  EXPECT_EQ(events(state).back(), R"(game_launch_failed game_id="game_a1" reason="launch_failed")");
  // With a crash record of a start that failed: how it ended, and that it was starting.
  sequence({launching, with_crash(with_problem(item(complete, true), acquisition::Problem::launch_failed),
                                  Crash{.signal = 6, .starting = true})});
  EXPECT_EQ(
      events(state).back(),
      R"(game_launch_failed game_id="game_a1" reason="launch_failed" signal="6" starting=true status="signal_6")");
  // A game that ran and stopped with a problem but no crash record: nothing.
  const std::size_t before = events(state).size();
  sequence({item(complete, true, false, Launch::running),
            with_problem(item(complete, true), acquisition::Problem::launch_failed)});
  // A stop with no problem and no crash: nothing.
  sequence({launching, item(complete, true)});
  EXPECT_EQ(events(state).size(), before);
}

// A private release is not even entered in seen, so the change to downloading has nothing to be
// compared with.
TEST_F(LibraryHook, PrivateVersionsNeverAppear) {
  LibraryItem hidden = item(not_installed);
  hidden.private_release_id = "release_1";
  push({hidden});
  hidden.status = downloading;
  push({hidden});
  EXPECT_TRUE(events(state).empty());
  EXPECT_TRUE(state.seen.empty());
}

TEST_F(LibraryHook, AGameThatLeavesTheLibraryIsForgotten) {
  push({item(not_installed)});
  // The empty snapshot removes the game. Had it stayed in seen as not installed, the downloading
  // state below would have been a start.
  push({});
  EXPECT_TRUE(state.seen.empty());
  push({item(downloading)});  // seen again for the first time: no start event
  EXPECT_TRUE(events(state).empty());
}

// The first click comes before any snapshot, so no update is known and the answer is false. The
// push adds no line, being the first state seen.
TEST_F(LibraryHook, PlaySaysWhetherAnUpdateIsNeeded) {
  state.play(GAME);
  push({item(complete, true, true)});
  state.play(GAME);
  EXPECT_EQ(events(state), (std::vector<std::string>{R"(play_clicked game_id="game_a1" needs_update=false)",
                                                     R"(play_clicked game_id="game_a1" needs_update=true)"}));
}

// A signal wins even when a code is present. -1073741819 read as an unsigned 32-bit number is
// 0xC0000005, with capital digits in code and small ones in status. Code 0 is a real exit code,
// unlike an empty Crash, which gives unknown.
TEST(ExitProperties, SignalBeforeCodeAndNegativeCodesInHexadecimal) {
  struct Case {
    Crash crash;
    std::string expected;
  } cases[] = {
      {Crash{.signal = 11}, R"({"signal":"11","status":"signal_11"})"},
      {Crash{.code = 1, .signal = 9}, R"({"signal":"9","status":"signal_9"})"},
      {Crash{.code = -1073741819}, R"({"code":"0xC0000005","status":"exit_code_0xc0000005"})"},
      {Crash{.code = 3}, R"({"code":"3","status":"exit_code_3"})"},
      {Crash{.code = 0}, R"({"code":"0","status":"exit_code_0"})"},
      {Crash{}, R"({"status":"unknown"})"},
  };
  for (const auto& c : cases) {
    auto written = json::write(to_object(exit_properties(c.crash)));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, c.expected);
  }
}

// The same spelling appears as the reason in download_failed and game_launch_failed.
TEST(ProblemCode, IsTheSnakeCaseCode) {
  EXPECT_EQ(code(acquisition::Problem::not_enough_space), "not_enough_space");
  EXPECT_EQ(code(acquisition::Problem::sign_in_required), "sign_in_required");
}

}  // namespace
}  // namespace orlume::analytics
