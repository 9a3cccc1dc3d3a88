#pragma once
// A notification for one waiting coroutine: a wake-up given while nobody waits stays pending for
// the next wait (at most one). notify() may come from any thread.

#include <memory>
#include <mutex>

#include "orlume/core/async/asio.hpp"

namespace orlume::analytics {

class Wakeup {
 public:
  Wakeup();
  ~Wakeup();
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  void notify();
  // Completes at the next notification, or at once when one is pending. Cancellable (a race
  // against a timer cancels it).
  async::awaitable<void> wait();

 private:
  struct Signal;
  std::mutex mutex_;
  bool pending_ = false;
  std::unique_ptr<Signal> signal_;  // made on the first wait, on the waiter's executor
};

}  // namespace orlume::analytics
