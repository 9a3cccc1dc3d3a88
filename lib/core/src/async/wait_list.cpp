/*
 * Keeps suspended waiters in arrival order and resumes each once, by a wake or by cancellation.
 */
#include "orlume/core/async/wait_list.hpp"

#include <algorithm>

namespace orlume::async::detail {

void WaitList::park(Resume resume, asio::cancellation_slot slot) {
  const auto id = next_id_++;
  if (slot.is_connected()) {
    // The handler holds the list weakly and the waiter by id, so a cancellation that comes late
    // finds nothing and does no harm.
    slot.assign([self = self_, id](asio::cancellation_type type) {
      if (type == asio::cancellation_type::none) return;
      if (auto list = self.lock()) list->cancel(id);
    });
  }
  waiting_.push_back(Waiter{id, std::move(resume)});
}

void WaitList::wake_first() {
  if (waiting_.empty()) return;
  auto first = std::move(waiting_.front());
  waiting_.pop_front();
  std::move(first.resume)({});
}

void WaitList::wake_all(error_code reason) {
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& waiter : waiting) std::move(waiter.resume)(reason);
}

// Takes the lock itself, unlike wake_first(), which Semaphore calls with that mutex already held.
void WaitList::cancel(std::uint64_t id) {
  std::lock_guard lock(guard_);
  auto found = std::ranges::find(waiting_, id, &Waiter::id);
  if (found == waiting_.end()) return;  // already resumed
  auto resume = std::move(found->resume);
  waiting_.erase(found);
  std::move(resume)(asio::error::operation_aborted);
}

}  // namespace orlume::async::detail
