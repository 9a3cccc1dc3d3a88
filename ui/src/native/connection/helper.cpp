/*
 * Closes a file descriptor once through its owner, and carries a one-shot signal from a sender to
 * a waiter. The signal travels through a queue of capacity one that both sides share. Raising it
 * pushes one item and then closes the queue, while dropping the sender only closes it, so the
 * waiter can tell a raised flag from a sender that went away. The wait adds a time limit and
 * reports which of the three endings came first.
 */
#include "orlume/native/connection/helper.hpp"

#include <unistd.h>

#include "orlume/core/async/deadline.hpp"

namespace orlume::native {

// The descriptor already held is closed before the other one is taken over. With 5 here and 7 in
// other, 5 is closed, this object holds 7 and other is left with -1, so its destructor has nothing
// to close.
OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  // Without this check a self-assignment would close the descriptor and then take back the -1 that
  // reset() left behind.
  if (this != &other) {
    reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// The value -1 stands for no descriptor, so a second call closes nothing. The test is >= 0 because
// 0 is a valid descriptor.
void OwnedFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Closing without a push is what wait() reports as sender_gone. The pointer is null once set() has
// run, and then nothing is left to do here.
ExitFlag::Sender::~Sender() {
  if (queue_) queue_->close();
}

// Works once: the first call gives up the queue, so a later call returns at the null check.
void ExitFlag::Sender::set() {
  if (!queue_) return;
  bool raised = true;
  (void)queue_->try_push(raised);
  // The close follows the push, so the item is already in the queue when the channel ends. The
  // other order would look to the waiter like a sender that left without raising the flag.
  queue_->close();
  // Dropping this share leaves the destructor a null pointer, so the queue is not closed a second
  // time.
  queue_.reset();
}

// One slot is enough, because set() pushes a single item before it lets go of the queue.
ExitFlag::ExitFlag() : queue_(std::make_shared<async::BoundedQueue<bool>>(1)) {}

namespace {

// True once raised, false when the sender went away without raising it.
async::awaitable<IoResult<bool>> raised_or_gone(std::shared_ptr<async::BoundedQueue<bool>> queue) {
  // The queue pointer is a by-value parameter, so the coroutine frame keeps the queue alive while
  // this pop is suspended. A pop that ends without an item means the queue was closed empty.
  auto item = co_await queue->pop();
  co_return item.has_value();
}

}  // namespace

// Two layers are unpacked here. An outcome without a value comes from the deadline, since
// raised_or_gone turns a closed queue into false instead of an error. The bool inside the outcome
// then separates a raised flag from a departed sender.
async::awaitable<ExitFlag::Outcome> ExitFlag::wait(std::chrono::steady_clock::duration limit) {
  auto waiting = async::with_deadline(raised_or_gone(queue_), limit);
  auto outcome = co_await std::move(waiting);
  if (!outcome) co_return Outcome::timed_out;
  co_return *outcome ? Outcome::raised : Outcome::sender_gone;
}

}  // namespace orlume::native
