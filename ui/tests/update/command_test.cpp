// desktop_update on the real application wiring (headless backend), against the loopback update
// server with packages signed by the real minisign tool, and the stand-in daemon for the library.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/native/startup/application.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "orlume/platform/updater/testing/loopback.hpp"
#include "orlume/testing/captured_log.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/library_states.hpp"
#include "orlume/testing/own_daemon.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/stand_in_world.hpp"

using orlume::testing::ScopedVariable;

namespace orlume::native::update {
namespace {

namespace fs = std::filesystem;
namespace t = platform::updater::testing;
namespace headless = platform::headless;
using namespace std::chrono_literals;
using orlume::testing::CapturedLog;

constexpr const char* kStatus = R"({"action":"status"})";
constexpr const char* kRetry = R"({"action":"retry"})";
constexpr const char* kRestart = R"({"action":"restart"})";

std::string manifest(std::string_view version, std::string url, std::string signature) {
  return t::manifest(
      {.version = std::string(version), .url = std::move(url), .signature = std::move(signature)});
}

// The demo library, its items with these launch states.
orlume::testing::DemoFile library_feed(const std::vector<std::string>& launches) {
  // Ids follow the position in the list, so {"idle", "running"} gives game-0 idle and game-1
  // running.
  std::vector<std::string> items;
  for (std::size_t i = 0; i < launches.size(); ++i)
    items.push_back(
        orlume::testing::library_item({.game_id = "game-" + std::to_string(i), .launch = launches[i]}));
  return {"library.json",
          R"({"push_interval_ms":60000,"states":[{"state":"library","version":16,"library":)" +
              orlume::testing::library_snapshot(items) + "}]}"};
}

// The in-process tests build the application with start() and reach the command only through JSON
// arguments and answers. The daemon is separate: a test that needs one calls start_daemon(),
// before or after start().
class UpdateCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines left over from an earlier test are discarded, since tests here compare the captured
    // lines exactly.
    CapturedLog::installed().take(kLogTarget);
    ASSERT_TRUE(server_.ready()) << t::kReleaseServerMissing;
  }
  Config config() {
    Config config;
    config.running_version = "1.0.14";
    config.public_key = key_.public_key;
    config.manifest_url = server_.url("/files/latest.json");
    // marker_exists() spells out the same directory, so the two must change together.
    config.local_data = world_.root() / "local" / "com.orlume.desktop";
    // A build tree: the program lies in no bundle, so an install cannot happen.
    config.program = world_.root() / "build" / "bin" / "Orlume";
    return config;
  }

  // The application's wiring, with self-update registered.
  void start(Config config = {}) {
    if (config.running_version.empty()) config = this->config();
    updates_ = std::make_shared<Updates>(std::move(config));
    ApplicationState state;
    state.updates = updates_;
    app_.emplace(&native::test::HeadlessApplication::wired, std::move(state));
    ASSERT_TRUE(app_->app.has_value());
  }

  headless::entry::Answer call(const std::string& args) {
    return app_->call("desktop_update", args, "main", 60s);
  }
  std::string reply(const std::string& args) {
    auto answer = call(args);
    return (answer.ok ? "ok " : "err ") + answer.json;
  }

  void publish(std::string_view version) {
    // The package is signed first because its signature goes into the manifest. Serving the
    // manifest comes last and makes the version visible to a check.
    auto signature = server_.publish({{"Contents/MacOS/Orlume", "#!/bin/sh\n", true}}, version);
    ASSERT_FALSE(signature.empty());
    server_.serve(manifest(version, server_.package_url(), signature));
  }
  std::string ready_offer() {
    publish("1.0.15");
    auto answer = reply(kRetry);
    EXPECT_NE(answer.find(R"("phase":"ready")"), std::string::npos) << answer;
    return answer;
  }

  // The stand-in daemon on a demo library with these launch states, in place of the one before.
  void start_daemon(const std::vector<std::string>& launches, const std::string& scenario = "normal") {
    // The old process is stopped before its files go. The request log is removed as well, so what
    // request_log() returns afterwards belongs to this daemon alone.
    world_.kill();
    fs::remove_all(world_.data_home());
    fs::remove(world_.request_log());
    ASSERT_TRUE(world_.start({.scenario = scenario, .changed = {library_feed(launches)}}));
  }
  fs::path control_directory() const { return world_.control_directory(); }
  std::string request_log() const { return t::read_file(world_.request_log()); }
  orlume::testing::Process& daemon() { return *world_.daemon(); }

  Desktop& desktop() { return *app_->state.desktop; }
  DaemonLink& daemon_link() { return *app_->state.daemon_link; }
  async::Runtime& runtime() { return *app_->state.runtime; }
  bool marker_exists() const {
    return fs::exists(world_.root() / "local" / "com.orlume.desktop" / kMarkerName);
  }
  std::size_t events_named(std::string_view name) const {
    std::size_t count = 0;
    for (const auto& event : app_->journal->all<headless::entry::Event>()) count += event.name == name;
    return count;
  }

  // The daemon's world; the application is built in each test, once the update settings are known.
  orlume::testing::StandInWorld world_{orlume::testing::no_daemon};
  // Members are built in this order and destroyed in reverse: the variable needs the path from
  // world_, key_ is taken from server_, and app_ comes last so that it is gone before the server,
  // the variable and the daemon's world.
  ScopedVariable data_home_{"XDG_DATA_HOME", world_.data_home().string()};
  t::ReleaseServer server_;
  const t::KeyPair& key_ = server_.key();
  std::shared_ptr<Updates> updates_;
  std::optional<native::test::HeadlessApplication> app_;
};

TEST_F(UpdateCommand, StatusAnswersTheOfferOrNull) {
  start();
  EXPECT_EQ(reply(kStatus), "ok null") << "before any check";
  const auto ready = ready_offer();
  EXPECT_EQ(reply(kStatus), ready);
  EXPECT_EQ(reply(R"({"action":{"status":null}})"), ready) << "the single-key form names the action too";
}

TEST_F(UpdateCommand, AnActionOutsideTheThreeIsRefusedByTheArgumentReader) {
  start();
  struct Case {
    const char* args;
    const char* error;
  };
  const Case cases[] = {
      {R"({"action":"reboot"})",
       "invalid args `action` for command `desktop_update`: unknown variant `reboot`, expected one of "
       "`status`, `restart`, `retry`"},
      {R"({"action":7})",
       "invalid args `action` for command `desktop_update`: invalid type: integer `7`, expected string or "
       "map"},
      {"{}",
       "invalid args `action` for command `desktop_update`: command desktop_update missing required key "
       "action"},
  };
  for (const auto& c : cases) {
    auto answer = call(c.args);
    EXPECT_FALSE(answer.ok) << c.args;
    EXPECT_EQ(answer.json, "\"" + std::string(c.error) + "\"") << c.args;
  }
  // A check would have asked the server for the manifest, so an empty request list shows that no
  // action started.
  EXPECT_TRUE(server_.requests().empty()) << "the body did not run";
}

TEST_F(UpdateCommand, RetryChecksAtOnceAndAnswersWhatItFound) {
  start();
  publish("1.0.15");
  const auto ready = reply(kRetry);
  EXPECT_EQ(ready.rfind(R"(ok {"version":"1.0.15","highlights":[],"required":false,"phase":"ready",)", 0), 0u)
      << ready;
  EXPECT_EQ(CapturedLog::installed().take(kLogTarget),
            std::vector<std::string>{"INFO update_ready version=1.0.15"});

  // Another check under way: the retry answers what the slot holds without asking again.
  const auto requests = server_.requests().size();
  // The flag is set by hand, so no second thread is needed. The equal request count below shows
  // that the answer came from the slot, not from a new check that found the same release.
  updates_->checking = true;
  EXPECT_EQ(reply(kRetry), ready);
  EXPECT_EQ(server_.requests().size(), requests);
  // Left set, the flag would make the retries below answer from the slot too.
  updates_->checking = false;

  publish("1.0.14");
  EXPECT_EQ(reply(kRetry), "ok null") << "no newer release empties the slot";
  EXPECT_EQ(reply(kStatus), "ok null");

  // Cut-off JSON makes the manifest unreadable. Only the start of the log line is compared below;
  // the detail after it is left open.
  server_.serve("{");
  EXPECT_EQ(reply(kRetry), R"(err "unavailable")");
  auto lines = CapturedLog::installed().take(kLogTarget);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("WARN update_check_failed error=update manifest: ")) << lines[0];
  // The schedule is read under its mutex. After successful and failed retries alike it still has
  // its initial values: no failures and no last check.
  std::lock_guard lock(updates_->schedule_mutex);
  EXPECT_EQ(updates_->schedule.failures, 0u) << "a retry leaves the back-off alone";
  EXPECT_FALSE(updates_->schedule.last_check.has_value());
}

TEST_F(UpdateCommand, RestartWithoutAReadyOfferIsUnavailableAndTouchesNothing) {
  start();
  EXPECT_EQ(reply(kRestart), R"(err "unavailable")") << "no offer";

  publish("1.0.15");
  // The package and its signature file stay as published; only the copy in the manifest is spoiled
  // by one extra character. The manifest therefore still parses and names a newer version, and the
  // check fails later, leaving a failed offer in the slot instead of an empty one.
  auto signature = t::read_file(server_.root() / "package.tar.gz.minisig");
  server_.serve(manifest("1.0.15", server_.url("/files/package.tar.gz"), t::base64(signature) + "x"));
  EXPECT_EQ(reply(kRetry), R"(err "unavailable")");
  EXPECT_EQ(reply(kRestart), R"(err "unavailable")") << "a failed offer";
  EXPECT_EQ(reply(kStatus).find(R"("phase":"failed")") != std::string::npos, true);
  EXPECT_FALSE(desktop().quitting.load());
  EXPECT_FALSE(marker_exists());
}

TEST_F(UpdateCommand, RestartWhileTheLibraryReportsALaunchedGameAnswersGameRunningAndStopsNothing) {
  start();
  const auto ready = ready_offer();
  for (const char* launch : {"running", "starting", "updating"}) {
    SCOPED_TRACE(launch);
    // The launched game comes second, behind an idle one, so a search that stopped at the first
    // item would miss it.
    start_daemon({"idle", launch});
    // The link is given the daemon's helper up front; otherwise the check below that it still
    // holds one would say nothing about the restart.
    runtime().block_on(native::test::hold_helper(daemon_link(), native::test::helper_of(daemon())));

    EXPECT_EQ(reply(kRestart), R"(err "game_running")");
    EXPECT_EQ(reply(kStatus), ready) << "the offer is back and ready";
    EXPECT_TRUE(daemon().running());
    EXPECT_TRUE(runtime().block_on(native::test::holds_helper(daemon_link())));
    EXPECT_FALSE(desktop().quitting.load());
    EXPECT_FALSE(marker_exists());
    EXPECT_EQ(request_log(), "{\"version\":16,\"command\":\"library_watch\"}\n")
        << "one library subscription, nothing else";
    // The next round kills this daemon, so the link lets go of its helper first.
    runtime().block_on(native::test::release_helper(daemon_link()));
  }
}

TEST_F(UpdateCommand, RestartTreatsADaemonThatCannotTellAsAGameRunning) {
  struct Case {
    const char* why;
    std::string scenario;
  };
  // Both daemons have only an idle game to report, yet the restart is refused: a late or
  // unreadable answer is no proof that nothing is running. The wait for the library therefore has
  // to end before the reply at 2 s arrives.
  const Case cases[] = {
      {"its first library reply comes after 2 s", "slow-first-reply"},
      {"its replies are not frames", "bad-frame-zero"},
  };
  start();
  const auto ready = ready_offer();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    start_daemon({"idle"}, c.scenario);
    EXPECT_EQ(reply(kRestart), R"(err "game_running")") << c.why;
    EXPECT_EQ(reply(kStatus), ready) << c.why;
  }
}

TEST_F(UpdateCommand, AFailedInstallIsUnavailableRemovesTheMarkerClearsQuittingAndKeepsTheOffer) {
  start_daemon({"idle", "idle"});
  start();
  const auto ready = ready_offer();
  // With two idle games the restart passes the game check and goes on to stop the daemon. Holding
  // the helper beforehand lets the test see it released.
  runtime().block_on(native::test::hold_helper(daemon_link(), native::test::helper_of(daemon())));
  CapturedLog::installed().take(kLogTarget);

  // The default settings name a program in a build tree, so the install fails only after the
  // daemon was stopped, and the marker, the quitting flag and the offer have to be put right from
  // there.
  EXPECT_EQ(reply(kRestart), R"(err "unavailable")");
  EXPECT_EQ(CapturedLog::installed().take(kLogTarget),
            std::vector<std::string>{
                "ERROR update_install_failed error=the running program is not inside an installed bundle"});
  EXPECT_FALSE(marker_exists());
  EXPECT_FALSE(desktop().quitting.load());
  EXPECT_EQ(reply(kStatus), ready);
  EXPECT_FALSE(runtime().block_on(native::test::holds_helper(daemon_link())))
      << "the daemon was stopped for the install";
  EXPECT_FALSE(daemon().running());

  // With quitting cleared, an exit request is turned into a quit request again.
  app_->app->exit(0);
  app_->backend->run_until([&] { return events_named(kQuitRequestedEvent.name) > 0; }, 10s);
  EXPECT_EQ(events_named(kQuitRequestedEvent.name), 1u);
  // The request's wait runs out unacknowledged and asks natively; the test ends after it.
  app_->backend->run_until([&] { return !app_->journal->all<headless::entry::Dialog>().empty(); }, 10s);
}

TEST_F(UpdateCommand, RestartWithNoDaemonInstallsWithoutWaiting) {
  start();
  ready_offer();
  CapturedLog::installed().take(kLogTarget);
  // Without a control socket there is no daemon to ask. That reads as no game, unlike a daemon
  // that answers late or badly, which reads as a running one.
  ASSERT_FALSE(fs::exists(control_directory() / "control.sock"));
  EXPECT_EQ(reply(kRestart), R"(err "unavailable")");
  EXPECT_EQ(CapturedLog::installed().take(kLogTarget),
            std::vector<std::string>{
                "ERROR update_install_failed error=the running program is not inside an installed bundle"})
      << "no daemon, no game: the install was tried";
}

// A whole restart in its own process: retry, restart, the end of the event loop, and the relaunch
// of the installed program from a temporary install tree.
TEST_F(UpdateCommand, ARestartInstallsTheNewVersionAndRelaunchesIt) {
  const auto tree = world_.root() / "Applications" / "Orlume Games.app";
  const auto program = tree / "Contents" / "MacOS" / "Orlume";
  const auto said = world_.root() / "relaunched";
  fs::create_directories(program.parent_path());
  // The old program would write "old", so the file shows which of the two was started.
  t::write_file(program, "#!/bin/sh\necho old > '" + said.string() + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  // The shell replaces $$ by its process id and $# by the number of arguments, so for process 4242
  // the file reads "1.0.15 4242 0". The single quotes keep the path whole if it contains spaces.
  const std::string fresh = "#!/bin/sh\necho \"1.0.15 $$ $#\" > '" + said.string() + "'\nexit 0\n";
  auto signature = server_.publish(
      {{"Contents/MacOS/Orlume", fresh, true}, {"Contents/Resources/notes.txt", "new", false}}, "1.0.15");
  ASSERT_FALSE(signature.empty());
  server_.serve(manifest("1.0.15", server_.url("/files/package.tar.gz"), signature));

  const auto local = world_.root() / "local" / "com.orlume.desktop";
  // The relaunch replaces the calling process, so it must not happen in this test program; a
  // helper program takes the four settings as arguments.
  orlume::testing::Process app(
      orlume::testing::built_program("orlume-update-restart-app"),
      {server_.url("/files/latest.json"), key_.public_key, program.string(), local.string()},
      {.environment = {}, .output = world_.root() / "app.out", .errors = std::nullopt});
  // The id is noted while the process runs. A replaced process keeps its id, so the new program
  // must report the same number; a newly started child would report another.
  const pid_t pid = app.pid();
  ASSERT_GT(pid, 0);
  // The installed script exits with 0, while the helper returns 3 when no relaunch happened and 2
  // when it could not set itself up.
  const int status = app.wait();

  const auto out = t::read_file(world_.root() / "app.out");
  EXPECT_EQ(status, 0) << "the installed program ended the process, not the old one\n" << out;
  EXPECT_NE(out.find("retry ok {\"version\":\"1.0.15\""), std::string::npos) << out;
  EXPECT_EQ(t::read_file(said), "1.0.15 " + std::to_string(pid) + " 0\n")
      << "the new program replaced the process, started without arguments";
  EXPECT_EQ(t::read_file(tree / "Contents" / "Resources" / "notes.txt"), "new");
  EXPECT_TRUE(fs::exists(local / kMarkerName)) << "the relaunched application shows its window";
  for (const auto& entry : fs::directory_iterator(tree.parent_path()))
    EXPECT_EQ(entry.path().filename(), "Orlume Games.app") << "nothing is left beside the tree";
}

}  // namespace
}  // namespace orlume::native::update
