#pragma once
// The one pending private-version invitation: opened from the newest invitation link, redeemed by a
// join, usable for 30 minutes. Kept in memory only, so request ids start again at 1 with each run.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>

#include "orlume/core/rfc3339.hpp"
#include "orlume/library/private_versions.hpp"

namespace orlume::native::private_versions {

namespace records = orlume::auth::private_versions;

struct Opened {
  records::Invitation invitation;
  std::optional<records::Snapshot> redeemed{};
  std::chrono::steady_clock::time_point opened_at;
  std::uint64_t request_id = 0;
};

class Invitations {
 public:
  using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::seconds kLifetime{1'800};

  explicit Invitations(MonotonicClock monotonic = &std::chrono::steady_clock::now,
                       UtcClock utc = &system_utc_now)
      : monotonic_(std::move(monotonic)), utc_(utc) {}

  // Replaces whatever was pending; gives the new request id (1, 2, 3 and so on).
  std::uint64_t open(records::Invitation invitation);

  // Runs `step` on the pending invitation of `request_id` under the lock; nothing when there is
  // none of that id. One expired by now is released first, whatever id was asked for.
  template <typename Step>
  auto with(std::uint64_t request_id, Step step) -> std::optional<std::invoke_result_t<Step, Opened&>> {
    std::lock_guard lock(mutex_);
    Opened* opened = usable(request_id);
    if (opened == nullptr) return std::nullopt;
    return step(*opened);
  }

  // Releases the pending invitation of `request_id`, expired or not.
  void close(std::uint64_t request_id);

  [[nodiscard]] UtcClock utc_clock() const { return utc_; }

 private:
  Opened* usable(std::uint64_t request_id);

  MonotonicClock monotonic_;
  UtcClock utc_;
  std::mutex mutex_;
  std::optional<Opened> pending_;
  std::uint64_t last_request_id_ = 0;
};

}  // namespace orlume::native::private_versions
