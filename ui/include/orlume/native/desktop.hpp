#pragma once
// The shell's managed state, registered at start-up and shared by the commands and hooks.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "orlume/link/link.hpp"

namespace orlume::native {

struct Desktop {
  // Raised by one for each quit request.
  std::atomic<std::uint64_t> quit_generation{0};
  // The highest quit generation the page has acknowledged; never goes down.
  std::atomic<std::uint64_t> quit_acknowledged{0};
  std::atomic<bool> quitting{false};
  std::atomic<bool> native_dialog_shown{false};
  std::atomic<bool> presented_over_game{false};

  // The in-app link waiting for the page to take it.
  std::mutex pending_link_mutex;
  std::optional<link::Link> pending_link;
};

}  // namespace orlume::native
