// desktop_connect through the real orlume-probe and the stand-in daemon, as separate processes.
// Each test gets a folder of its own with a copy of the probe beside a daemon launcher that
// records its pid and arguments before it becomes the stand-in daemon (same pid).

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "orlume/testing/files.hpp"
#include "orlume/testing/process.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kConnect = R"({"onStatus":"__CHANNEL__"})";

using orlume::testing::read_file;
using orlume::testing::write_file;

// A zombie counts as gone: an orphaned daemon may wait for a reaper that never comes.
bool alive(pid_t pid) {
  if (pid <= 0 || ::kill(pid, 0) != 0) return false;
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// Whether the process has gone within `limit` (a pass/fail bound, not a measurement).
bool gone_within(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (alive(pid)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// What the web-game registry publishes first on every connect, before "connecting".
const std::string kNoGames =
    R"(channel onStatus {"state":"web_games","web_games":{"playerId":null,"accountRevision":null,"games":[]}})"
    "\n";

// The connection's states sent on the status channel, in order (the registry's own left out).
std::vector<std::string> status_states(const std::string& out) {
  std::vector<std::string> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("channel onStatus ")) continue;
    const auto at = line.find("\"state\":\"");
    if (at == std::string::npos) continue;
    std::string state = line.substr(at + 9, line.find('"', at + 9) - at - 9);
    if (state != "web_games") states.push_back(std::move(state));
  }
  return states;
}

class Sandbox {
 public:
  explicit Sandbox(const std::string& scenario = "") {
    fs::create_directories(root_ / "bin");
    fs::copy_file(orlume::testing::built_program("orlume-probe"), probe_program());
    fs::permissions(probe_program(), fs::perms::owner_all);
    write_file(root_ / "bin" / "orlume-desktop-daemon",
               "#!/bin/sh\n"
               "echo $$ > '" +
                   (root_ / "daemon.pid").string() +
                   "'\n"
                   "printf '%s\\n' \"$@\" > '" +
                   (root_ / "daemon.args").string() +
                   "'\n"
                   "exec '" +
                   orlume::testing::built_program("orlume-desktop-daemon").string() + "' \"$@\"" +
                   (scenario.empty() ? "" : " --scenario " + scenario) + "\n");
    fs::permissions(root_ / "bin" / "orlume-desktop-daemon", fs::perms::owner_all);
    fs::create_directories(root_ / "data");
  }
  ~Sandbox() {
    if (auto pid = daemon_pid(); pid > 0 && alive(pid)) ::kill(pid, SIGKILL);
  }

  fs::path control_directory() const { return root_ / "data" / "Orlume" / "desktop"; }
  pid_t daemon_pid() const {
    const std::string text = read_file(root_ / "daemon.pid");
    return text.empty() ? -1 : std::stoi(text);
  }
  bool daemon_started() const { return fs::exists(root_ / "daemon.pid"); }
  std::string daemon_args() const { return read_file(root_ / "daemon.args"); }
  std::string helper_log() const { return read_file(control_directory() / "diagnostics" / "helper.log"); }

  // Starts the sandbox's probe; its output goes to a file read by output().
  orlume::testing::Process start_probe(const std::vector<std::string>& args) {
    orlume::testing::ProbeOptions options;
    options.environment = {{"XDG_DATA_HOME", (root_ / "data").string()}, {"HOME", root_.string()}};
    options.program = probe_program();
    return orlume::testing::start_probe(args, root_ / "probe.out", options);
  }
  std::string probe(const std::vector<std::string>& args) {
    start_probe(args).wait();
    return output();
  }
  std::string output() const { return read_file(root_ / "probe.out"); }

 private:
  fs::path probe_program() const { return root_ / "bin" / "orlume-probe"; }

  orlume::testing::TempDir temp_;
  const fs::path& root_ = temp_.path();
};

TEST(DesktopConnect, StartsTheDaemonWithOnlyItsDataDirAndForwardsTheFirstStates) {
  Sandbox sandbox;
  const std::string out = sandbox.probe({"invoke", "--wait-ms", "300", "desktop_connect", kConnect});
  EXPECT_EQ(sandbox.daemon_args(), "--data-dir\n" + sandbox.control_directory().string() + "\n");
  const std::vector<std::string> states = status_states(out);
  ASSERT_GE(states.size(), 4u) << out;
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 4),
            (std::vector<std::string>{"connecting", "connected", "social", "game_checkout"}))
      << out;
  EXPECT_NE(out.find("\nok null\n"), std::string::npos) << out;
  // The probe has ended: its end of the daemon's input closed, so the daemon stops.
  EXPECT_TRUE(gone_within(sandbox.daemon_pid(), 10s));
  EXPECT_NE(sandbox.helper_log().find("helper_stopping reason=stdin_closed"), std::string::npos);
}

TEST(DesktopConnect, RefusesADaemonThatThisApplicationDidNotStart) {
  Sandbox sandbox;
  // A daemon already listening, started by someone else.
  auto foreign = orlume::testing::stand_in_daemon({"--data-dir", sandbox.control_directory().string()});
  ASSERT_TRUE(orlume::testing::daemon_listens_within(sandbox.control_directory(), 10s));

  const std::string out = sandbox.probe({"invoke", "desktop_connect", kConnect});
  EXPECT_EQ(out, kNoGames +
                     "channel onStatus {\"state\":\"connecting\"}\n"
                     "channel onStatus {\"state\":\"disconnected\"}\n"
                     "err \"Orlume could not connect. Try again.\"\n");
  EXPECT_FALSE(sandbox.daemon_started());
  foreign.close_input();
  foreign.wait();
}

TEST(DesktopConnect, GivesUpOnADaemonThatNeverListensAndClosesItsInput) {
  Sandbox sandbox("never-bind");
  const std::string out = sandbox.probe({"invoke", "desktop_connect", kConnect});
  EXPECT_EQ(out, kNoGames +
                     "channel onStatus {\"state\":\"connecting\"}\n"
                     "channel onStatus {\"state\":\"disconnected\"}\n"
                     "err \"Orlume could not connect. Try again.\"\n");
  ASSERT_TRUE(sandbox.daemon_started());
  EXPECT_TRUE(gone_within(sandbox.daemon_pid(), 10s));
  EXPECT_NE(sandbox.helper_log().find("helper_stopping reason=stdin_closed"), std::string::npos);
}

TEST(DesktopConnect, LeavesNoDaemonBehindWhenTheApplicationIsKilled) {
  Sandbox sandbox;
  auto probe = sandbox.start_probe({"invoke", "--wait-ms", "60000", "desktop_connect", kConnect});
  ASSERT_TRUE(orlume::testing::daemon_listens_within(sandbox.control_directory(), 10s));
  const pid_t daemon = sandbox.daemon_pid();
  probe.kill();
  probe.wait();
  EXPECT_TRUE(gone_within(daemon, 10s));
  EXPECT_NE(sandbox.helper_log().find("helper_stopping reason=stdin_closed"), std::string::npos);
}

TEST(DesktopConnect, EndsWithExactlyOneDisconnectedWhenTheMainWatchSpeaksAgain) {
  Sandbox sandbox("push-on-watch");
  // The daemon speaks again 200 ms after `ready`; the probe keeps running well past that.
  const std::string out = sandbox.probe({"invoke", "--wait-ms", "3000", "desktop_connect", kConnect});
  const std::vector<std::string> states = status_states(out);
  ASSERT_GE(states.size(), 5u) << out;
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 4),
            (std::vector<std::string>{"connecting", "connected", "social", "game_checkout"}))
      << out;
  EXPECT_EQ(states.back(), "disconnected") << out;
  EXPECT_EQ(std::count(states.begin(), states.end(), "disconnected"), 1) << out;
  EXPECT_TRUE(out.ends_with("\nok null\n")) << out;
}

TEST(DesktopQuit, LeavesNoDaemonBehindWhileTheApplicationProcessStillRuns) {
  Sandbox sandbox;
  // After quitting, the probe keeps its process for a minute: the daemon must be gone before.
  auto probe = sandbox.start_probe(
      {"invoke", "--wait-ms", "60000", "--then", "desktop_quit", "desktop_connect", kConnect});
  while (sandbox.daemon_pid() <= 0) std::this_thread::sleep_for(20ms);
  const pid_t daemon = sandbox.daemon_pid();
  EXPECT_TRUE(gone_within(daemon, 10s));
  EXPECT_TRUE(probe.running()) << "the daemon stopped only because the application process ended";
  EXPECT_NE(sandbox.helper_log().find("helper_stopping reason=stdin_closed"), std::string::npos);
}

TEST(DesktopQuit, AnswersAfterTheConnectAndTheDaemonStops) {
  Sandbox sandbox;
  const std::string out = sandbox.probe({"invoke", "--then", "desktop_quit", "desktop_connect", kConnect});
  // The connect's answer, then the quit's own answer last, unless the program ended first: the
  // exit is requested before the quit replies, so the reply may never reach the page.
  const auto connect_answer = out.find("\nok null\n");
  ASSERT_NE(connect_answer, std::string::npos) << out;
  const bool quit_answered = out.rfind("\nok null\n") != connect_answer && out.ends_with("\nok null\n");
  EXPECT_TRUE(quit_answered || out.ends_with("\nexited\n")) << out;
  ASSERT_TRUE(sandbox.daemon_started());
  EXPECT_TRUE(gone_within(sandbox.daemon_pid(), 10s));
}

}  // namespace
