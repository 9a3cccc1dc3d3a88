#pragma once
// The one handle through which the application reaches the analytics state: a mutex around the
// whole state and the sender's wake-up. Holders never wait on the network or sleep inside with().

#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "orlume/analytics/analytics.hpp"
#include "orlume/analytics/wakeup.hpp"

namespace orlume::analytics {

// Queued events that make the sender post at once instead of at its next idle wake-up.
inline constexpr std::size_t WAKE_THRESHOLD = 20;

class Shared {
 public:
  explicit Shared(Analytics state) : state_(std::move(state)) {}
  [[nodiscard]] static std::shared_ptr<Shared> make(Analytics state) {
    return std::make_shared<Shared>(std::move(state));
  }

  // Runs `step` on the state under the lock; wakes the sender when a backlog is queued.
  template <typename Step>
  std::invoke_result_t<Step&, Analytics&> with(Step&& step) {
    std::lock_guard lock(mutex_);
    struct WakeOnBacklog {
      Shared& shared;
      ~WakeOnBacklog() {
        if (shared.state_.queue.size() >= WAKE_THRESHOLD) shared.wakeup_.notify();
      }
    } wake_on_backlog{*this};
    return step(state_);
  }

  Wakeup& wakeup() { return wakeup_; }

 private:
  std::mutex mutex_;
  Analytics state_;
  Wakeup wakeup_;
};

}  // namespace orlume::analytics
