#pragma once
// The throttle of scheduled update checks: a wait after each check that grows with consecutive
// failures, shortened to a minute for a focus check after a success.

#include <chrono>
#include <cstdint>
#include <optional>

namespace orlume::native::update {

struct Schedule {
  // When the last scheduled check began (wall clock).
  std::optional<std::chrono::system_clock::time_point> last_check;
  // Consecutive failed scheduled checks, saturating.
  std::uint32_t failures = 0;
};

// 60 s for a focus after a success; otherwise 900 s doubled per failure, at most 21,600 s.
[[nodiscard]] std::chrono::seconds throttle_wait(std::uint32_t failures, bool focused);

// Whether a scheduled check may run now; when it may, the check's start is recorded. A clock that
// reads earlier than the last check never skips.
[[nodiscard]] bool begin_scheduled_check(Schedule& schedule, std::chrono::system_clock::time_point now,
                                         bool focused);

// Resets the failures after a success, adds one (saturating) after a failure.
void end_scheduled_check(Schedule& schedule, bool succeeded);

// At most one progress announcement per interval (monotonic clock).
class ProgressThrottle {
 public:
  explicit ProgressThrottle(std::chrono::steady_clock::time_point last_announcement,
                            std::chrono::milliseconds interval = std::chrono::milliseconds(250))
      : last_(last_announcement), interval_(interval) {}

  // Whether an announcement is due at `now`; when it is, `now` becomes the last one.
  [[nodiscard]] bool due(std::chrono::steady_clock::time_point now);

 private:
  std::chrono::steady_clock::time_point last_;
  std::chrono::milliseconds interval_;
};

}  // namespace orlume::native::update
