#pragma once
// A daemon process as this application's own: its input and an exit flag go into the helper slot
// of DaemonLink, as desktop_connect keeps a daemon it started.

#include <cstdint>

#include "orlume/core/async/asio.hpp"
#include "orlume/native/connection/daemon_link.hpp"
#include "orlume/testing/process.hpp"

namespace orlume::native::test {

// Takes the daemon's input; the flag is raised once the process has ended.
inline Helper helper_of(orlume::testing::Process& daemon) {
  Helper helper{OwnedFd(daemon.release_input()), ExitFlag{}, static_cast<std::uint32_t>(daemon.pid())};
  daemon.watch_exit([sender = helper.exited.sender()]() mutable { sender.set(); });
  return helper;
}

inline async::awaitable<void> hold_helper(DaemonLink& link, Helper helper) {
  auto slot = co_await link.helper.lock();
  *slot = std::move(helper);
}

// Drops the application's hold on the daemon: its input closes and it ends.
inline async::awaitable<void> release_helper(DaemonLink& link) {
  auto slot = co_await link.helper.lock();
  slot->reset();
}

inline async::awaitable<bool> holds_helper(DaemonLink& link) {
  auto slot = co_await link.helper.lock();
  co_return slot->has_value();
}

}  // namespace orlume::native::test
