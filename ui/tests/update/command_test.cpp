// desktop_update on the real application wiring (headless backend), against the loopback update
// server with packages signed by the real minisign tool, and the stand-in daemon for the library.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "captured_log.hpp"
#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/native/startup/application.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/headless/backend.hpp"
#include "orlume/platform/updater/testing/loopback.hpp"
#include "orlume/testing/scoped_variable.hpp"

using orlume::testing::ScopedVariable;

extern char** environ;

namespace orlume::native::update {
namespace {

namespace fs = std::filesystem;
namespace t = platform::updater::testing;
namespace headless = platform::headless;
using namespace std::chrono_literals;
using test::CapturedLog;

constexpr const char* kStatus = R"({"action":"status"})";
constexpr const char* kRetry = R"({"action":"retry"})";
constexpr const char* kRestart = R"({"action":"restart"})";

std::string manifest(std::string_view version, std::string_view url, std::string_view signature) {
  return R"({"version":")" + std::string(version) + R"(","platforms":{"linux-x86_64":{"url":")" +
         std::string(url) + R"(","signature":")" + std::string(signature) + R"("}}})";
}

// A library state whose items have these launch states.
std::string library_feed(const std::vector<std::string>& launches) {
  std::string items;
  for (std::size_t i = 0; i < launches.size(); ++i) {
    if (i > 0) items += ",";
    items += R"({"gameId":"game-)" + std::to_string(i) + R"(","launch":")" + launches[i] + R"("})";
  }
  return R"({"push_interval_ms":60000,"states":[{"state":"library","version":16,"library":{"items":[)" +
         items + "]}}]}";
}

// The stand-in daemon, started the way this application starts its own: its input is a pipe whose
// write end goes into the application's helper slot.
class StandInDaemon {
 public:
  StandInDaemon(const fs::path& directory, const fs::path& demo_data, const fs::path& request_log,
                const std::string& scenario) {
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return;
    const std::string program = std::string(ORLUME_BINARY_DIR) + "/bin/orlume-desktop-daemon";
    std::vector<std::string> argv{
        program,         "--data-dir",         directory.string(), "--demo-data", demo_data.string(),
        "--request-log", request_log.string(), "--scenario",       scenario};
    std::vector<char*> pointers;
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointers.data(), environ) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    input_ = input[1];
    for (int i = 0; i < 500 && pid_ > 0 && !fs::exists(directory / "control.sock"); ++i)
      std::this_thread::sleep_for(10ms);
  }
  ~StandInDaemon() {
    if (input_ >= 0) ::close(input_);
    if (waiter_.joinable()) waiter_.join();
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  StandInDaemon(const StandInDaemon&) = delete;
  StandInDaemon& operator=(const StandInDaemon&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }

  // Hands the input and an exit flag raised by a waiter thread to the application.
  Helper helper() {
    Helper helper{OwnedFd(std::exchange(input_, -1)), ExitFlag{}, static_cast<std::uint32_t>(pid_)};
    waiter_ = std::thread([this, sender = helper.exited.sender()]() mutable {
      ::waitpid(pid_, nullptr, 0);
      reaped_ = true;
      sender.set();
    });
    return helper;
  }
  [[nodiscard]] bool running() const { return !reaped_ && ::kill(pid_, 0) == 0; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::thread waiter_;
  std::atomic<bool> reaped_{false};
};

async::awaitable<void> hold_helper(Desktop& desktop, Helper helper) {
  auto slot = co_await desktop.helper.lock();
  *slot = std::move(helper);
}

// Drops the application's hold on the daemon: its input closes and it ends.
async::awaitable<void> release_helper(Desktop& desktop) {
  auto slot = co_await desktop.helper.lock();
  slot->reset();
}

async::awaitable<bool> holds_helper(Desktop& desktop) {
  auto slot = co_await desktop.helper.lock();
  co_return slot->has_value();
}

class UpdateCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    CapturedLog::installed().take();
    ASSERT_NE(server_.port(), 0);
    key_ = t::generate_key_pair(keys_.path(), "release");
    ASSERT_FALSE(key_.public_key.empty()) << "minisign is missing (scripts/setup installs it)";
  }
  void TearDown() override {
    if (!app_) return;
    state_.runtime->stop();
    state_.runtime->join();
  }

  Config config() {
    Config config;
    config.running_version = "1.0.14";
    config.public_key = key_.public_key;
    config.manifest_url = server_.url("/files/latest.json");
    config.local_data = root_.path() / "local" / "com.orlume.desktop";
    // A build tree: the program lies in no bundle, so an install cannot happen.
    config.program = root_.path() / "build" / "bin" / "Orlume";
    return config;
  }

  // The application as start-up wires it, with self-update registered.
  void start(Config config = {}) {
    if (config.running_version.empty()) config = this->config();
    updates_ = std::make_shared<Updates>(std::move(config));
    state_.updates = updates_;
    state_.runtime->start();
    platform::Builder builder = application(state_, Launch{});
    auto owned = std::make_unique<headless::Backend>();
    backend_ = owned.get();
    journal_ = owned->journal();
    auto built = std::move(builder).build(std::move(owned));
    ASSERT_TRUE(built);
    app_.emplace(*built);
  }

  headless::entry::Answer call(const std::string& args) {
    auto id = backend_->invoke("main", "desktop_update", args);
    headless::entry::Answer found;
    const bool answered = backend_->run_until(
        [&] {
          for (auto& answer : journal_->all<headless::entry::Answer>()) {
            if (answer.call != id) continue;
            found = answer;
            return true;
          }
          return false;
        },
        60s);
    EXPECT_TRUE(answered);
    return found;
  }
  std::string reply(const std::string& args) {
    auto answer = call(args);
    return (answer.ok ? "ok " : "err ") + answer.json;
  }

  void publish(std::string_view version) {
    auto signature = t::publish_package(server_root_.path(), "package.tar.gz",
                                        {{"Contents/MacOS/Orlume", "#!/bin/sh\n", true}}, key_, version);
    ASSERT_FALSE(signature.empty());
    t::write_file(server_root_.path() / "latest.json",
                  manifest(version, server_.url("/files/package.tar.gz"), signature));
  }
  std::string ready_offer() {
    publish("1.0.15");
    auto answer = reply(kRetry);
    EXPECT_NE(answer.find(R"("phase":"ready")"), std::string::npos) << answer;
    return answer;
  }

  // The daemon's folders under this test's data home, and a demo feed with these launch states.
  fs::path control_directory() const { return root_.path() / "data" / "Orlume" / "desktop"; }
  fs::path demo_data(const std::vector<std::string>& launches) {
    const auto folder = root_.path() / "demo";
    fs::create_directories(folder);
    const fs::path shipped = fs::path(ORLUME_SOURCE_DIR) / "stand-in-daemon" / "data";
    for (const char* name : {"account.json", "social.json", "game_checkout.json"})
      fs::copy_file(shipped / name, folder / name, fs::copy_options::overwrite_existing);
    t::write_file(folder / "library.json", library_feed(launches));
    return folder;
  }
  std::string request_log() const { return t::read_file(root_.path() / "requests.log"); }

  Desktop& desktop() { return *state_.desktop; }
  bool marker_exists() const {
    return fs::exists(root_.path() / "local" / "com.orlume.desktop" / kMarkerName);
  }
  std::size_t events_named(std::string_view name) const {
    std::size_t count = 0;
    for (const auto& event : journal_->all<headless::entry::Event>()) count += event.name == name;
    return count;
  }

  t::TempFolder root_;
  ScopedVariable data_home_{"XDG_DATA_HOME", (root_.path() / "data").string()};
  t::TempFolder keys_;
  t::TempFolder server_root_;
  t::LoopbackServer server_{server_root_.path()};
  t::KeyPair key_;
  ApplicationState state_;
  std::shared_ptr<Updates> updates_;
  headless::Backend* backend_ = nullptr;
  std::shared_ptr<headless::Journal> journal_;
  std::optional<platform::App> app_;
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
  EXPECT_TRUE(server_.requests().empty()) << "the body did not run";
}

TEST_F(UpdateCommand, RetryChecksAtOnceAndAnswersWhatItFound) {
  start();
  publish("1.0.15");
  const auto ready = reply(kRetry);
  EXPECT_EQ(ready.rfind(R"(ok {"version":"1.0.15","highlights":[],"required":false,"phase":"ready",)", 0), 0u)
      << ready;
  EXPECT_EQ(CapturedLog::installed().take(), std::vector<std::string>{"INFO update_ready version=1.0.15"});

  // Another check under way: the retry answers what the slot holds without asking again.
  const auto requests = server_.requests().size();
  updates_->checking = true;
  EXPECT_EQ(reply(kRetry), ready);
  EXPECT_EQ(server_.requests().size(), requests);
  updates_->checking = false;

  publish("1.0.14");
  EXPECT_EQ(reply(kRetry), "ok null") << "no newer release empties the slot";
  EXPECT_EQ(reply(kStatus), "ok null");

  t::write_file(server_root_.path() / "latest.json", "{");
  EXPECT_EQ(reply(kRetry), R"(err "unavailable")");
  auto lines = CapturedLog::installed().take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("WARN update_check_failed error=update manifest: ")) << lines[0];
  std::lock_guard lock(updates_->schedule_mutex);
  EXPECT_EQ(updates_->schedule.failures, 0u) << "a retry leaves the back-off alone";
  EXPECT_FALSE(updates_->schedule.last_check.has_value());
}

TEST_F(UpdateCommand, RestartWithoutAReadyOfferIsUnavailableAndTouchesNothing) {
  start();
  EXPECT_EQ(reply(kRestart), R"(err "unavailable")") << "no offer";

  publish("1.0.15");
  auto signature = t::read_file(server_root_.path() / "package.tar.gz.minisig");
  t::write_file(server_root_.path() / "latest.json",
                manifest("1.0.15", server_.url("/files/package.tar.gz"), t::base64(signature) + "x"));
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
    fs::remove_all(root_.path() / "data");
    fs::remove(root_.path() / "requests.log");
    StandInDaemon daemon(control_directory(), demo_data({"idle", launch}), root_.path() / "requests.log",
                         "normal");
    ASSERT_GT(daemon.pid(), 0);
    state_.runtime->block_on(hold_helper(desktop(), daemon.helper()));

    EXPECT_EQ(reply(kRestart), R"(err "game_running")");
    EXPECT_EQ(reply(kStatus), ready) << "the offer is back and ready";
    EXPECT_TRUE(daemon.running());
    EXPECT_TRUE(state_.runtime->block_on(holds_helper(desktop())));
    EXPECT_FALSE(desktop().quitting.load());
    EXPECT_FALSE(marker_exists());
    EXPECT_EQ(request_log(), "{\"version\":16,\"command\":\"library_watch\"}\n")
        << "one library subscription, nothing else";
    state_.runtime->block_on(release_helper(desktop()));
  }
}

TEST_F(UpdateCommand, RestartTreatsADaemonThatCannotTellAsAGameRunning) {
  struct Case {
    const char* why;
    std::string scenario;
  };
  const Case cases[] = {
      {"its first library reply comes after 2 s", "slow-first-reply"},
      {"its replies are not frames", "bad-frame-zero"},
  };
  start();
  const auto ready = ready_offer();
  for (const auto& c : cases) {
    fs::remove_all(root_.path() / "data");
    StandInDaemon daemon(control_directory(), demo_data({"idle"}), root_.path() / "requests.log", c.scenario);
    ASSERT_GT(daemon.pid(), 0) << c.why;
    EXPECT_EQ(reply(kRestart), R"(err "game_running")") << c.why;
    EXPECT_EQ(reply(kStatus), ready) << c.why;
  }
}

TEST_F(UpdateCommand, AFailedInstallIsUnavailableRemovesTheMarkerClearsQuittingAndKeepsTheOffer) {
  fs::remove_all(root_.path() / "data");
  StandInDaemon daemon(control_directory(), demo_data({"idle", "idle"}), root_.path() / "requests.log",
                       "normal");
  ASSERT_GT(daemon.pid(), 0);
  start();
  const auto ready = ready_offer();
  state_.runtime->block_on(hold_helper(desktop(), daemon.helper()));
  CapturedLog::installed().take();

  EXPECT_EQ(reply(kRestart), R"(err "unavailable")");
  EXPECT_EQ(CapturedLog::installed().take(),
            std::vector<std::string>{
                "ERROR update_install_failed error=the running program is not inside an installed bundle"});
  EXPECT_FALSE(marker_exists());
  EXPECT_FALSE(desktop().quitting.load());
  EXPECT_EQ(reply(kStatus), ready);
  EXPECT_FALSE(state_.runtime->block_on(holds_helper(desktop()))) << "the daemon was stopped for the install";
  EXPECT_FALSE(daemon.running());

  // With quitting cleared, an exit request is turned into a quit request again.
  app_->exit(0);
  backend_->run_until([&] { return events_named(kQuitRequestedEvent) > 0; }, 10s);
  EXPECT_EQ(events_named(kQuitRequestedEvent), 1u);
  // The request's wait runs out unacknowledged and asks natively; the test ends after it.
  backend_->run_until([&] { return !journal_->all<headless::entry::Dialog>().empty(); }, 10s);
}

TEST_F(UpdateCommand, RestartWithNoDaemonInstallsWithoutWaiting) {
  start();
  ready_offer();
  CapturedLog::installed().take();
  ASSERT_FALSE(fs::exists(control_directory() / "control.sock"));
  EXPECT_EQ(reply(kRestart), R"(err "unavailable")");
  EXPECT_EQ(CapturedLog::installed().take(),
            std::vector<std::string>{
                "ERROR update_install_failed error=the running program is not inside an installed bundle"})
      << "no daemon, no game: the install was tried";
}

// A whole restart in its own process: retry, restart, the end of the event loop, and the relaunch
// of the installed program from a temporary install tree.
TEST_F(UpdateCommand, ARestartInstallsTheNewVersionAndRelaunchesIt) {
  const auto tree = root_.path() / "Applications" / "Orlume Games.app";
  const auto program = tree / "Contents" / "MacOS" / "Orlume";
  const auto said = root_.path() / "relaunched";
  fs::create_directories(program.parent_path());
  t::write_file(program, "#!/bin/sh\necho old > '" + said.string() + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  const std::string fresh = "#!/bin/sh\necho \"1.0.15 $$ $#\" > '" + said.string() + "'\nexit 0\n";
  auto signature = t::publish_package(
      server_root_.path(), "package.tar.gz",
      {{"Contents/MacOS/Orlume", fresh, true}, {"Contents/Resources/notes.txt", "new", false}}, key_,
      "1.0.15");
  ASSERT_FALSE(signature.empty());
  t::write_file(server_root_.path() / "latest.json",
                manifest("1.0.15", server_.url("/files/package.tar.gz"), signature));

  const std::string app = std::string(ORLUME_BINARY_DIR) + "/bin/orlume-update-restart-app";
  const auto local = root_.path() / "local" / "com.orlume.desktop";
  std::vector<std::string> argv{app, server_.url("/files/latest.json"), key_.public_key, program.string(),
                                local.string()};
  std::vector<char*> pointers;
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (root_.path() / "app.out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawn(&pid, app.c_str(), &actions, nullptr, pointers.data(), environ), 0);
  ::posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);

  const auto out = t::read_file(root_.path() / "app.out");
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the installed program ended the process, not the old one\n" << out;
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
