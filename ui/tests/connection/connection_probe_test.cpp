// desktop_connect through the real orlume-probe and the stand-in daemon, as separate processes.
// Each test gets a folder of its own with a copy of the probe beside a daemon launcher that
// records its pid and arguments before it becomes the stand-in daemon (same pid).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kConnect = R"({"onStatus":"__CHANNEL__"})";

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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

// The states sent on the status channel, in order.
std::vector<std::string> status_states(const std::string& out) {
  std::vector<std::string> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("channel onStatus ")) continue;
    const auto at = line.find("\"state\":\"");
    if (at == std::string::npos) continue;
    states.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
  }
  return states;
}

class Sandbox {
 public:
  explicit Sandbox(const std::string& scenario = "") {
    root_ = fs::temp_directory_path() /
            ("orlume-connection-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    const fs::path built = fs::path(ORLUME_BINARY_DIR) / "bin";
    fs::copy_file(built / "orlume-probe", root_ / "bin" / "orlume-probe");
    fs::permissions(root_ / "bin" / "orlume-probe", fs::perms::owner_all);
    std::ofstream launcher(root_ / "bin" / "orlume-desktop-daemon");
    launcher << "#!/bin/sh\n"
             << "echo $$ > '" << (root_ / "daemon.pid").string() << "'\n"
             << "printf '%s\\n' \"$@\" > '" << (root_ / "daemon.args").string() << "'\n"
             << "exec '" << (built / "orlume-desktop-daemon").string() << "' \"$@\""
             << (scenario.empty() ? "" : " --scenario " + scenario) << "\n";
    launcher.close();
    fs::permissions(root_ / "bin" / "orlume-desktop-daemon", fs::perms::owner_all);
    fs::create_directories(root_ / "data");
  }
  ~Sandbox() {
    if (auto pid = daemon_pid(); pid > 0 && alive(pid)) ::kill(pid, SIGKILL);
    fs::remove_all(root_);
  }

  fs::path control_directory() const { return root_ / "data" / "Orlume" / "desktop"; }
  pid_t daemon_pid() const {
    const std::string text = read_file(root_ / "daemon.pid");
    return text.empty() ? -1 : std::stoi(text);
  }
  bool daemon_started() const { return fs::exists(root_ / "daemon.pid"); }
  std::string daemon_args() const { return read_file(root_ / "daemon.args"); }
  std::string helper_log() const { return read_file(control_directory() / "diagnostics" / "helper.log"); }

  // Starts the probe; its output goes to a file read by output().
  pid_t start_probe(const std::vector<std::string>& args) {
    std::vector<std::string> argv{(root_ / "bin" / "orlume-probe").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    std::vector<std::string> env{"XDG_DATA_HOME=" + (root_ / "data").string(), "HOME=" + root_.string(),
                                 "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (root_ / "probe.out").c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), envp.data()) != 0) pid = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  std::string probe(const std::vector<std::string>& args) {
    const pid_t pid = start_probe(args);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return output();
  }
  std::string output() const { return read_file(root_ / "probe.out"); }

 private:
  static inline int counter_ = 0;
  fs::path root_;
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
  EXPECT_NE(sandbox.helper_log().find("helper stopping: standard input closed"), std::string::npos);
}

TEST(DesktopConnect, RefusesADaemonThatThisApplicationDidNotStart) {
  Sandbox sandbox;
  // A daemon already listening, started by someone else.
  const std::string daemon = std::string(ORLUME_BINARY_DIR) + "/bin/orlume-desktop-daemon";
  const std::string dir = sandbox.control_directory().string();
  int input[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  std::vector<std::string> argv{daemon, "--data-dir", dir};
  std::vector<char*> pointers{argv[0].data(), argv[1].data(), argv[2].data(), nullptr};
  pid_t foreign = -1;
  ASSERT_EQ(::posix_spawn(&foreign, daemon.c_str(), &actions, nullptr, pointers.data(), environ), 0);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  while (!fs::exists(sandbox.control_directory() / "control.sock")) std::this_thread::sleep_for(20ms);

  const std::string out = sandbox.probe({"invoke", "desktop_connect", kConnect});
  EXPECT_EQ(out,
            "channel onStatus {\"state\":\"connecting\"}\n"
            "channel onStatus {\"state\":\"disconnected\"}\n"
            "err \"Orlume could not connect. Try again.\"\n");
  EXPECT_FALSE(sandbox.daemon_started());
  ::close(input[1]);
  ::waitpid(foreign, nullptr, 0);
}

TEST(DesktopConnect, GivesUpOnADaemonThatNeverListensAndClosesItsInput) {
  Sandbox sandbox("never-bind");
  const std::string out = sandbox.probe({"invoke", "desktop_connect", kConnect});
  EXPECT_EQ(out,
            "channel onStatus {\"state\":\"connecting\"}\n"
            "channel onStatus {\"state\":\"disconnected\"}\n"
            "err \"Orlume could not connect. Try again.\"\n");
  ASSERT_TRUE(sandbox.daemon_started());
  EXPECT_TRUE(gone_within(sandbox.daemon_pid(), 10s));
  EXPECT_NE(sandbox.helper_log().find("helper stopping: standard input closed"), std::string::npos);
}

TEST(DesktopConnect, LeavesNoDaemonBehindWhenTheApplicationIsKilled) {
  Sandbox sandbox;
  const pid_t probe = sandbox.start_probe({"invoke", "--wait-ms", "60000", "desktop_connect", kConnect});
  while (!sandbox.daemon_started() || !fs::exists(sandbox.control_directory() / "control.sock"))
    std::this_thread::sleep_for(20ms);
  const pid_t daemon = sandbox.daemon_pid();
  ::kill(probe, SIGKILL);
  ::waitpid(probe, nullptr, 0);
  EXPECT_TRUE(gone_within(daemon, 10s));
  EXPECT_NE(sandbox.helper_log().find("helper stopping: standard input closed"), std::string::npos);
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
  const pid_t probe = sandbox.start_probe(
      {"invoke", "--wait-ms", "60000", "--then", "desktop_quit", "desktop_connect", kConnect});
  while (sandbox.daemon_pid() <= 0) std::this_thread::sleep_for(20ms);
  const pid_t daemon = sandbox.daemon_pid();
  EXPECT_TRUE(gone_within(daemon, 10s));
  EXPECT_TRUE(alive(probe)) << "the daemon stopped only because the application process ended";
  EXPECT_NE(sandbox.helper_log().find("helper stopping: standard input closed"), std::string::npos);
  ::kill(probe, SIGKILL);
  ::waitpid(probe, nullptr, 0);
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
