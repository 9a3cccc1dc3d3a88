#pragma once
// The shell's managed state, registered at start-up and shared by the commands and hooks.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

#include "orlume/core/async/mutex.hpp"
#include "orlume/core/async/semaphore.hpp"
#include "orlume/link/link.hpp"
#include "orlume/native/connection/helper.hpp"
#include "orlume/native/connection/pump_handle.hpp"

namespace orlume::native {

// A value that only the holder of an async lock may touch: `auto slot = co_await guarded.lock();`
// then `*slot`. Waiters are served in arrival order.
template <typename T>
class AsyncGuarded {
 public:
  class Access {
   public:
    Access(async::AsyncMutex::Guard guard, T& value) : guard_(std::move(guard)), value_(&value) {}
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }

   private:
    async::AsyncMutex::Guard guard_;
    T* value_;
  };

  async::awaitable<Access> lock() {
    auto guard = co_await mutex_.lock();
    co_return Access(std::move(guard), value_);
  }
  [[nodiscard]] bool is_locked() const { return mutex_.is_locked(); }

 private:
  async::AsyncMutex mutex_;
  T value_{};
};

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

  // The guard of desktop_connect, holding the running event pump.
  AsyncGuarded<std::optional<PumpHandle>> event_pump;
  // The daemon process this application started.
  AsyncGuarded<std::optional<Helper>> helper;
  // Held by an orderly quit across its payment, update and daemon steps, so that a second quit
  // waits instead of exiting in the middle of an installation.
  async::AsyncMutex quit_steps;
  // Artwork requests of every kind with the daemon at once; never closed.
  async::Semaphore artwork_permits{4};
};

}  // namespace orlume::native
