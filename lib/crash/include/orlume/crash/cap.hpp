#pragma once
// The rolling cap: at most 20 events in any hour, and each distinct event once per run of the
// process. An event's identity ignores digits, so counts, ports and addresses do not make a
// repeat look new.

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "orlume/crash/event.hpp"

namespace orlume::crash {

// Type|value with digits as 0|function:line of the last frame of the last exception; or the message
// with digits as 0 when the event has no exception.
[[nodiscard]] std::string identity(const Event& event);

class Cap {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kWindow{3600};
  static constexpr std::size_t kLimit = 20;

  // Whether an event of this identity may be sent at `now`; when it may, it is counted.
  [[nodiscard]] bool admit(const std::string& identity, Clock::time_point now);

 private:
  void expire(Clock::time_point now);

  std::mutex mutex_;
  std::deque<Clock::time_point> sent_;  // guarded by mutex_, oldest first
  std::set<std::string> seen_;          // guarded by mutex_; never pruned
};

}  // namespace orlume::crash
