#pragma once
// A FIFO mutex for coroutines: `auto guard = co_await mutex.lock();` holds it until the guard goes.
// Safe to use from any thread of a multi-threaded io_context; never blocks a thread.

#include "orlume/core/async/semaphore.hpp"

namespace orlume::async {

class AsyncMutex {
 public:
  using Guard = Semaphore::Guard;

  AsyncMutex() : permit_(1) {}

  // Waits in arrival order. A cancelled wait throws operation_aborted, as Asio operations do.
  awaitable<Guard> lock() { return permit_.acquire(); }
  [[nodiscard]] Guard try_lock() { return permit_.try_acquire(); }
  [[nodiscard]] bool is_locked() const { return permit_.available() == 0; }
  [[nodiscard]] std::size_t waiting() const { return permit_.waiting(); }

 private:
  Semaphore permit_;
};

}  // namespace orlume::async
