#pragma once
// A FIFO queue of at most `capacity` items between coroutines: push waits while it is full, pop
// waits while it is empty, close() ends it. Safe to use from any thread of a multi-threaded
// io_context; waiting pushers and poppers are served in arrival order.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/wait_list.hpp"
#include "orlume/core/result.hpp"

namespace orlume::async {

// The queue was closed: a push is refused, a pop finds nothing left.
struct QueueClosed {
  bool operator==(const QueueClosed&) const = default;
};

template <typename T>
class BoundedQueue {
 public:
  // `capacity` of zero is taken as one: a queue that can hold nothing would block every push.
  explicit BoundedQueue(std::size_t capacity) : state_(std::make_shared<State>(capacity)) {
    state_->pushers.bind_lifetime(std::shared_ptr<detail::WaitList>(state_, &state_->pushers));
    state_->poppers.bind_lifetime(std::shared_ptr<detail::WaitList>(state_, &state_->poppers));
  }
  BoundedQueue(const BoundedQueue&) = delete;
  BoundedQueue& operator=(const BoundedQueue&) = delete;

  // Waits for room, then appends. Refused once the queue is closed. A cancelled wait throws
  // operation_aborted, as Asio operations do, and appends nothing.
  awaitable<Result<void, QueueClosed>> push(T value) {
    auto state = state_;
    State* gate = state.get();  // a plain pointer: see Semaphore::acquire
    auto [ec] = co_await detail::async_wait_turn(
        gate->mutex, gate->pushers, [gate](error_code& result) { return gate->admit_pusher(result); });
    if (ec == asio::error::operation_aborted) throw boost::system::system_error(ec);
    if (ec) co_return fail(QueueClosed{});
    state->append(std::move(value));
    co_return Result<void, QueueClosed>{};
  }

  // Waits for an item. After close() the items already queued still come out, then QueueClosed.
  // A cancelled wait throws operation_aborted. An item handed to a waiter whose wait is cancelled
  // at that same moment is still delivered to it, so race a pop against a timer only where losing
  // that item is acceptable.
  awaitable<Result<T, QueueClosed>> pop() {
    auto state = state_;
    State* gate = state.get();  // a plain pointer: see Semaphore::acquire
    auto [ec] = co_await detail::async_wait_turn(
        gate->mutex, gate->poppers, [gate](error_code& result) { return gate->admit_popper(result); });
    if (ec == asio::error::operation_aborted) throw boost::system::system_error(ec);
    if (ec) co_return fail(QueueClosed{});
    co_return state->take_front();
  }

  // Appends now when there is room and nobody waits ahead; false otherwise or once closed.
  [[nodiscard]] bool try_push(T& value) {
    {
      std::lock_guard lock(state_->mutex);
      error_code result;
      if (!state_->admit_pusher(result) || result) return false;
    }
    state_->append(std::move(value));
    return true;
  }

  // Wakes every waiter: pushers are refused, poppers find the queue ended.
  void close() {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->pushers.wake_all(asio::experimental::error::channel_closed);
    if (state_->items.size() == state_->items_promised) {
      state_->poppers.wake_all(asio::experimental::error::channel_closed);
    }
  }

  [[nodiscard]] std::size_t size() const {
    std::lock_guard lock(state_->mutex);
    return state_->items.size();
  }
  [[nodiscard]] std::size_t capacity() const { return state_->capacity; }
  [[nodiscard]] std::size_t waiting_pushers() const {
    std::lock_guard lock(state_->mutex);
    return state_->pushers.size();
  }
  [[nodiscard]] std::size_t waiting_poppers() const {
    std::lock_guard lock(state_->mutex);
    return state_->poppers.size();
  }

 private:
  // A woken waiter owns a promise: a slot kept free for a pusher, an item kept for a popper. So a
  // newcomer never takes what was handed to someone already waiting.
  struct State {
    explicit State(std::size_t size) : capacity(size == 0 ? 1 : size) {}

    bool admit_pusher(error_code& result) {
      if (closed) {
        result = asio::experimental::error::channel_closed;
        return true;
      }
      if (!pushers.empty() || items.size() + slots_promised >= capacity) return false;
      ++slots_promised;
      return true;
    }

    bool admit_popper(error_code& result) {
      if (items.size() > items_promised && poppers.empty()) {
        ++items_promised;
        return true;
      }
      if (closed && items.size() == items_promised) {
        result = asio::experimental::error::channel_closed;
        return true;
      }
      return false;
    }

    void append(T&& value) {
      std::lock_guard lock(mutex);
      --slots_promised;
      items.push_back(std::move(value));
      if (!poppers.empty()) {
        ++items_promised;
        poppers.wake_first();
      }
    }

    T take_front() {
      std::lock_guard lock(mutex);
      --items_promised;
      T value = std::move(items.front());
      items.pop_front();
      if (!pushers.empty()) {
        ++slots_promised;
        pushers.wake_first();
      }
      return value;
    }

    std::mutex mutex;
    const std::size_t capacity;
    std::deque<T> items;
    std::size_t slots_promised = 0;
    std::size_t items_promised = 0;
    bool closed = false;
    detail::WaitList pushers{mutex};
    detail::WaitList poppers{mutex};
  };

  std::shared_ptr<State> state_;
};

}  // namespace orlume::async
