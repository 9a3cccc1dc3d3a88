#pragma once
// The application's shared managed state, registered at start-up and shared by the commands and
// hooks of several domains: quitting, the pending in-app link, the window over a game, the artwork
// permits.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "orlume/core/async/mutex.hpp"
#include "orlume/core/async/semaphore.hpp"
#include "orlume/link/link.hpp"

namespace orlume::native {

struct Desktop {
  // Raised by one for each quit request.
  std::atomic<std::uint64_t> quit_generation{0};
  // The highest quit generation the page has acknowledged; never goes down.
  std::atomic<std::uint64_t> quit_acknowledged{0};
  // Lets exit requests through; set by the orderly quit.
  std::atomic<bool> quitting{false};
  // True while the native quit dialog is on screen.
  std::atomic<bool> native_dialog_shown{false};
  std::atomic<bool> presented_over_game{false};

  // The in-app link waiting for the page to take it.
  std::mutex pending_link_mutex;
  std::optional<link::Link> pending_link;

  // Held by an orderly quit across its payment, update and daemon steps, so that a second quit
  // waits instead of exiting in the middle of an installation.
  async::AsyncMutex quit_steps;
  // Artwork requests of every kind with the daemon at once; never closed.
  async::Semaphore artwork_permits{4};
};

}  // namespace orlume::native
