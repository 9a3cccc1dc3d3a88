#include "orlume/core/async/semaphore.hpp"

#include <mutex>

#include "orlume/core/async/wait_list.hpp"

namespace orlume::async {

struct Semaphore::State {
  explicit State(std::size_t permits) : free(permits) {}

  // A permit is handed straight to the first waiter, so a newcomer never overtakes the queue.
  void give_back() {
    std::lock_guard lock(mutex);
    if (waiting.empty()) {
      ++free;
    } else {
      waiting.wake_first();
    }
  }

  bool take_now() {
    if (free == 0 || !waiting.empty()) return false;
    --free;
    return true;
  }

  mutable std::mutex mutex;
  std::size_t free;
  detail::WaitList waiting{mutex};
};

Semaphore::Semaphore(std::size_t permits) : state_(std::make_shared<State>(permits)) {
  state_->waiting.bind_lifetime(std::shared_ptr<detail::WaitList>(state_, &state_->waiting));
}

Semaphore::~Semaphore() = default;

awaitable<Semaphore::Guard> Semaphore::acquire() {
  auto state = state_;
  // The admission test holds a plain pointer: g++ 12 may destroy a temporary inside a co_await
  // expression twice, which a captured shared_ptr does not survive.
  State* gate = state.get();
  auto [ec] = co_await detail::async_wait_turn(gate->mutex, gate->waiting,
                                               [gate](error_code&) { return gate->take_now(); });
  if (ec) throw boost::system::system_error(ec);
  co_return Guard(std::move(state));
}

Semaphore::Guard Semaphore::try_acquire() {
  std::lock_guard lock(state_->mutex);
  if (!state_->take_now()) return Guard();
  return Guard(state_);
}

std::size_t Semaphore::available() const {
  std::lock_guard lock(state_->mutex);
  return state_->free;
}

std::size_t Semaphore::waiting() const {
  std::lock_guard lock(state_->mutex);
  return state_->waiting.size();
}

Semaphore::Guard& Semaphore::Guard::operator=(Guard&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::move(other.state_);
  }
  return *this;
}

void Semaphore::Guard::release() noexcept {
  if (auto state = std::exchange(state_, nullptr)) state->give_back();
}

}  // namespace orlume::async
