/*
 * A bounded hand-over between the threads that offer envelopes and the thread that takes them. The
 * pending count rises in offer and falls in finished, not in take, so wait_idle also waits for an
 * envelope that is still being posted. Each envelope taken therefore needs exactly one call to
 * finished.
 */
#include "orlume/crash/transport.hpp"

namespace orlume::crash {

bool EnvelopeQueue::offer(std::string envelope) {
  std::lock_guard lock(mutex_);
  if (closed_ || waiting_.size() >= kQueueCapacity) return false;
  waiting_.push_back(std::move(envelope));
  ++pending_;
  ready_.notify_one();
  return true;
}

std::optional<std::string> EnvelopeQueue::take() {
  std::unique_lock lock(mutex_);
  // Closing wakes the taker but does not discard envelopes: those still waiting are handed out
  // first.
  ready_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
  if (waiting_.empty()) return std::nullopt;
  std::string envelope = std::move(waiting_.front());
  waiting_.pop_front();
  return envelope;
}

void EnvelopeQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  ready_.notify_all();
}

void EnvelopeQueue::finished(bool delivered) {
  std::lock_guard lock(mutex_);
  if (pending_ > 0) --pending_;
  if (!delivered) ++failures_;
  idle_.notify_all();
}

bool EnvelopeQueue::wait_idle(std::chrono::steady_clock::duration limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return pending_ == 0; });
}

}  // namespace orlume::crash

namespace orlume::crash {

std::uint64_t EnvelopeQueue::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

}  // namespace orlume::crash
