#pragma once
// Coroutines parked in arrival order until their turn comes: the one waiting mechanism under the
// semaphore, the mutex and the bounded queue. The owner guards a WaitList with its own mutex;
// every member except the cancellation path expects that mutex held.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "orlume/core/async/asio.hpp"

namespace orlume::async::detail {

class WaitList {
 public:
  // Resumes a parked coroutine with an outcome, on its own executor and never inline.
  class Resume {
   public:
    template <typename Handler>
    explicit Resume(Handler handler) : waiter_(std::make_unique<Parked<Handler>>(std::move(handler))) {}
    void operator()(error_code outcome) && { std::exchange(waiter_, nullptr)->resume(outcome); }

   private:
    struct Waiter {
      virtual ~Waiter() = default;
      virtual void resume(error_code outcome) = 0;
    };
    template <typename Handler>
    struct Parked final : Waiter {
      explicit Parked(Handler h) : handler(std::move(h)) {}
      void resume(error_code outcome) override {
        auto executor = asio::get_associated_executor(handler);
        asio::post(executor, asio::append(std::move(handler), outcome));
      }
      Handler handler;
    };
    std::unique_ptr<Waiter> waiter_;
  };

  explicit WaitList(std::mutex& guard) : guard_(guard) {}
  WaitList(const WaitList&) = delete;
  WaitList& operator=(const WaitList&) = delete;

  // The owner hands out a handle that keeps it alive, so a late cancellation finds it or nothing.
  void bind_lifetime(std::weak_ptr<WaitList> self) { self_ = std::move(self); }

  // Queues a waiter; a cancellation through `slot` removes it and resumes it with
  // operation_aborted.
  void park(Resume resume, asio::cancellation_slot slot);
  [[nodiscard]] bool empty() const { return waiting_.empty(); }
  [[nodiscard]] std::size_t size() const { return waiting_.size(); }
  // Resumes the longest-waiting coroutine with success.
  void wake_first();
  // Resumes every waiting coroutine with `reason`.
  void wake_all(error_code reason);

 private:
  // A woken waiter's cancellation handler stays in its slot: the slot belongs to the waiting
  // coroutine's side (a parallel group may emit on it from another thread at that very moment), so
  // only that side may clear or replace it. A late cancellation then finds no waiter and does nothing.
  struct Waiter {
    std::uint64_t id;
    Resume resume;
  };

  void cancel(std::uint64_t id);

  std::mutex& guard_;
  std::weak_ptr<WaitList> self_;
  std::deque<Waiter> waiting_;
  std::uint64_t next_id_ = 0;
};

// Awaits a turn: completes at once when `decide(result)` admits it (returns true, under the guard,
// with `result` set to the outcome), otherwise when the list wakes it. Completes as [ec].
template <typename Decide>
auto async_wait_turn(std::mutex& guard, WaitList& list, Decide decide) {
  auto token = use_tuple;
  return asio::async_initiate<decltype(token), void(error_code)>(
      [&guard, &list, decide](auto handler) mutable {
        std::unique_lock lock(guard);
        error_code admitted;
        if (!decide(admitted)) {
          auto slot = asio::get_associated_cancellation_slot(handler);
          list.park(WaitList::Resume(std::move(handler)), slot);
          return;
        }
        // Unlock before resuming: the resumed coroutine may run on another thread at once and end
        // the life of the owner, and with it the mutex.
        lock.unlock();
        WaitList::Resume(std::move(handler))(admitted);
      },
      token);
}

}  // namespace orlume::async::detail
