#pragma once
// The application's real wiring on the headless backend in the stand-in daemon's world: XDG_DATA_HOME
// names the world's data home, so the application finds the world's daemon where it finds its own,
// and HOME the world's folder.
// The daemon may also be handed to the application as the one it started itself.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/own_daemon.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/stand_in_world.hpp"

namespace orlume::native::test {

using orlume::testing::no_daemon;
using orlume::testing::StandIn;

// How the world's application is built.
struct AppOptions {
  HeadlessApplication::Wiring wiring = &HeadlessApplication::wired;
  ApplicationState state{};
};

// Points XDG_DATA_HOME and HOME into the world before the application is built, and back after it
// has gone.
struct HomeVariables {
  orlume::testing::ScopedVariable xdg_data_home_variable;
  orlume::testing::ScopedVariable home_variable;
};

class ApplicationWorld : public orlume::testing::StandInWorld,
                         private HomeVariables,
                         public HeadlessApplication {
 public:
  // The application with no daemon yet (start brings one).
  explicit ApplicationWorld(orlume::testing::NoDaemon, AppOptions options = {})
      : StandInWorld(no_daemon),
        HomeVariables{{"XDG_DATA_HOME", StandInWorld::data_home().string()}, {"HOME", root().string()}},
        HeadlessApplication(options.wiring, std::move(options.state)) {}
  // The daemon started, then the application.
  explicit ApplicationWorld(const StandIn& daemon = {}, AppOptions options = {})
      : StandInWorld(daemon),
        HomeVariables{{"XDG_DATA_HOME", StandInWorld::data_home().string()}, {"HOME", root().string()}},
        HeadlessApplication(options.wiring, std::move(options.state)) {}
  // A daemon the application holds as its own goes first, and the connection is let to end before
  // the runtime stops: an event pump abandoned mid-task would keep the application alive past the
  // test.
  ~ApplicationWorld() {
    if (!adopted_ || !daemon()) return;
    kill();
    EXPECT_TRUE(eventually([&] {
      for (const auto& message : journal->all<platform::headless::entry::Channel>())
        if (message.json == R"({"state":"disconnected"})") return true;
      return false;
    }));
    // The page hears "disconnected" just before the pump stops its readers, and each reader then
    // takes a few hops (woken, its read cancelled, its frame let go). A reader still parked when the
    // runtime stops holds the pump's shared state in a cycle that nothing frees.
    for (int hop = 0; hop < kReaderHops; ++hop) settle_workers();
  }
  ApplicationWorld(const ApplicationWorld&) = delete;
  ApplicationWorld& operator=(const ApplicationWorld&) = delete;

  // Hands the running daemon to the application as the one it started: desktop_connect talks only
  // to such a daemon.
  void adopt_daemon() {
    state.runtime->block_on(hold_helper(*state.daemon_link, helper_of(*daemon())));
    adopted_ = true;
  }
  // The arguments of desktop_connect with the status on a new channel; the channel's number.
  std::string connect_arguments(std::uint64_t& channel) {
    channel = backend->new_channel_id();
    return R"({"onStatus":")" + std::string(platform::kChannelPrefix) + std::to_string(channel) + "\"}";
  }
  // Adopts the daemon, then connects: the answer to desktop_connect.
  platform::headless::entry::Answer connect() {
    adopt_daemon();
    std::uint64_t channel = 0;
    return call("desktop_connect", connect_arguments(channel));
  }

  // Runs the main thread until `done` holds; false when it still does not after a generous while.
  bool eventually(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return backend->run_until(done, limit);
  }

 private:
  static constexpr int kReaderHops = 4;
  bool adopted_ = false;
};

}  // namespace orlume::native::test
