#include "orlume/crash/cap.hpp"

namespace orlume::crash {

void Cap::expire(Clock::time_point now) {
  while (!sent_.empty()) {
    // A clock that went backwards counts as no time passed.
    const auto age = now > sent_.front() ? now - sent_.front() : Clock::duration::zero();
    if (std::chrono::duration_cast<std::chrono::seconds>(age) < kWindow) return;
    sent_.pop_front();
  }
}

bool Cap::admit(const std::string& identity, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  expire(now);
  if (sent_.size() >= kLimit) return false;
  if (!seen_.insert(identity).second) return false;
  sent_.push_back(now);
  return true;
}

}  // namespace orlume::crash
