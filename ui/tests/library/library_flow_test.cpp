// The library's whole flow on an X display: the library commands through the real orlume-probe, the
// stand-in daemon's demo library watched as the application watches it, and the demo game's own
// window. Install a game and follow its download to ready, play it (its window appears, the launch
// is running), close the window as a window manager would (idle again, play time counted), uninstall.
// Runs on an X display of its own (ctest starts it under Xvfb).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "orlume/client/request.hpp"
#include "orlume/client/subscribe.hpp"
#include "orlume/core/async/deadline.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/protocol/response.hpp"
#include "orlume/testing/probe_world.hpp"
#include "orlume/testing/run.hpp"

namespace {

using namespace std::chrono_literals;
using orlume::library::Item;
using orlume::library::LaunchStatus;
using orlume::library::Snapshot;
using orlume::library::Status;

// Asks a window to close as a window manager does (there is none on a bare Xvfb screen).
const std::string close_request_program = ORLUME_X_CLOSE_REQUEST;

constexpr std::string_view kGame = "game_010";
constexpr std::string_view kTitle = "Sunken Garden";

// The output of a shell command, its last line break removed.
std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

class LibraryFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "the demo game needs an X display";
    ASSERT_TRUE(world_.ready());
    auto watch = orlume::testing::run(io_, orlume::client::subscribe_library(world_.control_directory()));
    ASSERT_TRUE(watch.has_value()) << describe(watch.error());
    library_ = std::get<orlume::protocol::Response::Library>(watch->first).library;
    watch_.emplace(std::move(*watch));
  }

  std::string invoke(const std::string& command, const std::string& arguments) {
    return world_.invoke(command, arguments).out;
  }

  const Item* game() const {
    const auto found = std::ranges::find(library_.items, kGame, &Item::game_id);
    return found == library_.items.end() ? nullptr : &*found;
  }

  // Reads the library's pushes until the game satisfies `wanted`; false when the watch ends first or
  // no push comes for a generous while.
  bool until(const std::function<bool(const Item&)>& wanted) {
    while (game() == nullptr || !wanted(*game())) {
      auto pushed = orlume::testing::run(
          io_, orlume::async::with_deadline(orlume::client::read_response(watch_->stream), 30s));
      if (!pushed) return false;
      const auto* library = std::get_if<orlume::protocol::Response::Library>(&*pushed);
      if (library == nullptr) return false;
      library_ = library->library;
    }
    return true;
  }

  orlume::testing::ProbeWorld world_;
  boost::asio::io_context io_;
  std::optional<orlume::client::Subscription> watch_;
  Snapshot library_;
};

TEST_F(LibraryFlow, AGameIsInstalledPlayedInItsOwnWindowClosedAndUninstalled) {
  EXPECT_EQ(invoke("desktop_install", R"({"gameId":"game_010","title":"Sunken Garden"})"), "ok null\n");
  std::vector<Status> seen;
  ASSERT_TRUE(until([&](const Item& item) {
    if (seen.empty() || seen.back() != item.status) seen.push_back(item.status);
    return item.status == Status::complete;
  }));
  EXPECT_TRUE(std::ranges::find(seen, Status::downloading) != seen.end()) << "the download was followed";
  EXPECT_TRUE(std::ranges::find(seen, Status::verifying) != seen.end());
  EXPECT_TRUE(game()->installed);
  EXPECT_GT(game()->installed_size, 0u);

  const std::uint64_t played_before = game()->play_seconds;
  EXPECT_EQ(invoke("desktop_download", R"({"gameId":"game_010","action":"play"})"), "ok null\n");
  ASSERT_TRUE(until([](const Item& item) { return item.launch == LaunchStatus::running; }));
  // The demo game's window, titled with the game's name.
  const std::string window =
      output_of("xdotool search --sync --name '^" + std::string(kTitle) + "$' | head -n 1");
  ASSERT_FALSE(window.empty()) << "the game's window appears";

  EXPECT_EQ(std::system((close_request_program + " " + window).c_str()), 0);
  ASSERT_TRUE(until([](const Item& item) { return item.launch == LaunchStatus::idle; }));
  EXPECT_GT(game()->play_seconds, played_before) << "the run's play time is counted";
  EXPECT_GT(game()->last_played, 0);
  EXPECT_FALSE(game()->crash.has_value()) << "a closed window is a run that ended well";

  EXPECT_EQ(invoke("desktop_download", R"({"gameId":"game_010","action":"uninstall"})"), "ok null\n");
  ASSERT_TRUE(until([](const Item& item) { return !item.installed; }));
  EXPECT_EQ(game()->status, Status::not_installed);
}

}  // namespace
