#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/asio/io_context.hpp>
#include <cstdlib>
#include <fstream>
#include <string>
#include <variant>

#include "daemon_process.hpp"
#include "orlume/client/request.hpp"
#include "orlume/client/subscribe.hpp"
#include "orlume/testing/run.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::stand_in {
namespace {

using namespace std::chrono_literals;
using testing::DaemonProcess;

class StandInDaemon : public ::testing::Test {
 protected:
  std::vector<std::string> arguments(const std::string& scenario = "normal") const {
    return {"--data-dir", directory.string(), "--scenario", scenario, "--request-log", request_log.string()};
  }

  // Subscribes to the main watch, retrying every 50 ms while nothing listens yet, for up to 5 s.
  IoResult<client::Subscription> watch_when_ready() {
    IoResult<client::Subscription> watch = fail(IoError{});
    for (int attempt = 0; attempt < 100; ++attempt) {
      watch = orlume::testing::run(io, client::subscribe(directory));
      if (watch || (watch.error().kind != IoErrorKind::NotFound &&
                    watch.error().kind != IoErrorKind::ConnectionRefused)) {
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    return watch;
  }

  IoResult<protocol::Response> status_request() {
    return orlume::testing::run(io, client::request(directory, protocol::command::Status{}));
  }

  std::vector<std::string> logged_requests() const {
    std::ifstream in(request_log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  orlume::testing::TempDir temp;
  std::filesystem::path directory = temp.path() / "Orlume" / "desktop";
  std::filesystem::path request_log = temp.path() / "requests.log";
  boost::asio::io_context io;
};

TEST_F(StandInDaemon, AnswersTheWatchWithReadyCarryingItsOwnPidAndStopsWhenStdinCloses) {
  DaemonProcess daemon(arguments());
  auto watch = watch_when_ready();
  ASSERT_TRUE(watch.has_value()) << describe(watch.error());
  const auto* ready = std::get_if<protocol::response::Ready>(&watch->first);
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->pid, static_cast<std::uint32_t>(daemon.pid()));
  auto peer = client::peer_pid(watch->stream);
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(*peer, daemon.pid());

  daemon.close_stdin();
  EXPECT_TRUE(daemon.exits_within(5s));
  EXPECT_EQ(daemon.exit_status(), 0);
}

TEST_F(StandInDaemon, KeepsItsDirectoryAndSocketPrivate) {
  DaemonProcess daemon(arguments());
  ASSERT_TRUE(watch_when_ready().has_value());
  struct stat folder {
  }, socket{}, diagnostics{};
  ASSERT_EQ(::stat(directory.c_str(), &folder), 0);
  ASSERT_EQ(::lstat((directory / "control.sock").c_str(), &socket), 0);
  ASSERT_EQ(::stat((directory / "diagnostics").c_str(), &diagnostics), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(socket.st_mode & 0777, 0600u);
  EXPECT_EQ(diagnostics.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::file_size(directory / "diagnostics" / "helper.log") > 0);
}

TEST_F(StandInDaemon, NeverWidensAnExistingDirectory) {
  std::filesystem::create_directories(directory);
  ::chmod(directory.c_str(), 0750);
  DaemonProcess daemon(arguments("never-bind"));
  std::this_thread::sleep_for(300ms);
  struct stat folder {};
  ASSERT_EQ(::stat(directory.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0750u);
}

TEST_F(StandInDaemon, ServesEachStateWatchWithAFirstStateAndPushes) {
  DaemonProcess daemon(arguments());
  ASSERT_TRUE(watch_when_ready().has_value());
  auto library = orlume::testing::run(io, client::subscribe_library(directory));
  ASSERT_TRUE(library.has_value()) << describe(library.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Library>(library->first));
  auto pushed = orlume::testing::run(io, client::read_response(library->stream));
  ASSERT_TRUE(pushed.has_value()) << describe(pushed.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Library>(*pushed));

  auto account = orlume::testing::run(io, client::request(directory, protocol::command::AccountWatch{}));
  ASSERT_TRUE(account.has_value());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Account>(*account));
  auto social = orlume::testing::run(io, client::subscribe_social(directory));
  ASSERT_TRUE(social.has_value());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Social>(social->first));
  auto checkout =
      orlume::testing::run(io, client::subscribe_to(directory, protocol::command::GameCheckoutWatch{}));
  ASSERT_TRUE(checkout.has_value());
  EXPECT_TRUE(std::holds_alternative<protocol::response::GameCheckout>(checkout->first));
}

TEST_F(StandInDaemon, RejectsKindsItDoesNotServeAndLogsEveryRequest) {
  DaemonProcess daemon(arguments());
  ASSERT_TRUE(watch_when_ready().has_value());
  auto reply = status_request();
  ASSERT_TRUE(reply.has_value()) << describe(reply.error());
  const auto* rejected = std::get_if<protocol::response::Rejected>(&*reply);
  ASSERT_NE(rejected, nullptr);
  EXPECT_EQ(rejected->code, protocol::Problem::invalid_request);

  const auto lines = logged_requests();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), R"({"version":16,"command":"status"})");
  EXPECT_EQ(lines[lines.size() - 2], R"({"version":16,"command":"watch"})");
}

// The application starts its daemon with --data-dir only; tests of the real program name the log
// through the environment the daemon inherits.
TEST_F(StandInDaemon, LogsRequestsToTheFileTheEnvironmentNamesWhenStartedWithTheDataDirOnly) {
  ::setenv("ORLUME_STAND_IN_REQUEST_LOG", request_log.c_str(), 1);
  DaemonProcess daemon({"--data-dir", directory.string()});
  ::unsetenv("ORLUME_STAND_IN_REQUEST_LOG");
  ASSERT_TRUE(watch_when_ready().has_value());
  const auto lines = logged_requests();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), R"({"version":16,"command":"watch"})");
}

TEST_F(StandInDaemon, ScenariosSpoilTheRepliesAsNamed) {
  struct Case {
    std::string scenario;
    IoError expected;
  };
  const Case cases[] = {
      {"never-answer", IoError{IoErrorKind::TimedOut, std::nullopt}},
      {"bad-frame-zero", io_error(IoErrorKind::InvalidData, "invalid desktop frame size")},
      {"bad-frame-huge", io_error(IoErrorKind::InvalidData, "invalid desktop frame size")},
      {"trailing-garbage", io_error(IoErrorKind::InvalidData, "invalid desktop message")},
      {"version-15", io_error(IoErrorKind::InvalidData, "incompatible desktop control version")},
      {"slow-first-reply", IoError{IoErrorKind::TimedOut, std::nullopt}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(directory);
    DaemonProcess daemon(arguments(c.scenario));
    auto watch = watch_when_ready();
    ASSERT_FALSE(watch.has_value()) << c.scenario;
    EXPECT_EQ(watch.error(), c.expected) << c.scenario;
  }
}

TEST_F(StandInDaemon, WrongPidScenarioAnswersReadyWithAnotherProcessId) {
  DaemonProcess daemon(arguments("wrong-pid"));
  auto watch = watch_when_ready();
  ASSERT_TRUE(watch.has_value());
  const auto* ready = std::get_if<protocol::response::Ready>(&watch->first);
  ASSERT_NE(ready, nullptr);
  EXPECT_NE(ready->pid, static_cast<std::uint32_t>(daemon.pid()));
}

TEST_F(StandInDaemon, PushOnWatchScenarioSpeaksOnceMoreOnTheMainWatch) {
  DaemonProcess daemon(arguments("push-on-watch"));
  auto watch = watch_when_ready();
  ASSERT_TRUE(watch.has_value()) << describe(watch.error());
  ASSERT_TRUE(std::holds_alternative<protocol::response::Ready>(watch->first));
  auto pushed = orlume::testing::run(io, client::read_response(watch->stream));
  ASSERT_TRUE(pushed.has_value()) << describe(pushed.error());
  EXPECT_TRUE(std::holds_alternative<protocol::response::Ready>(*pushed));
}

TEST_F(StandInDaemon, NeverBindScenarioLeavesNothingToConnectTo) {
  DaemonProcess daemon(arguments("never-bind"));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(daemon.running());
  auto reply = status_request();
  ASSERT_FALSE(reply.has_value());
  EXPECT_EQ(reply.error().kind, IoErrorKind::NotFound);
}

TEST_F(StandInDaemon, IgnoreEofScenarioOutlivesItsClosedStdin) {
  DaemonProcess daemon(arguments("ignore-eof"));
  ASSERT_TRUE(watch_when_ready().has_value());
  daemon.close_stdin();
  EXPECT_FALSE(daemon.exits_within(1s)) << "still running; the fixture kills it";
}

TEST_F(StandInDaemon, RefusesToStartWithoutADataDirectory) {
  DaemonProcess daemon({"--scenario", "normal"});
  ASSERT_TRUE(daemon.exits_within(5s));
  EXPECT_EQ(daemon.exit_status(), 2);
}

}  // namespace
}  // namespace orlume::stand_in
