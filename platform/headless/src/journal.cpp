/*
 * Keeps a mutex-guarded list of entries that callers append to, copy out or wait on; each append
 * wakes the waiters so that they test the list again.
 */
#include "orlume/platform/headless/journal.hpp"

namespace orlume::platform::headless {

void Journal::add(Entry entry) {
  {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  changed_.notify_all();
}

std::vector<Entry> Journal::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::size_t Journal::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

bool Journal::wait_until(const std::function<bool(const std::vector<Entry>&)>& done,
                         std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // done runs with the mutex held, so it must not call back into this journal.
  return changed_.wait_for(lock, limit, [&] { return done(entries_); });
}

}  // namespace orlume::platform::headless
