/*
 * Tests that permits are limited, returned and handed out in arrival order, also when a wait is
 * cut off. The coroutine tests hold permits first, so that others have to queue, and then release
 * them or let a deadline pass. The last test drives the wait list directly on a single thread, to
 * place a cancellation precisely between a wake and the delivery of its result.
 */
#include "orlume/core/async/semaphore.hpp"
#include "orlume/core/async/wait_list.hpp"

#include <gtest/gtest.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "orlume/core/async/deadline.hpp"
#include "orlume/core/async/runtime.hpp"
#include "support.hpp"

namespace orlume::async {
namespace {

using testing::until;

TEST(Semaphore, GivesOutNoMoreThanItsPermits) {
  Semaphore semaphore(3);
  std::vector<Semaphore::Guard> held;
  for (int i = 0; i < 3; ++i) held.push_back(semaphore.try_acquire());
  for (const auto& guard : held) EXPECT_TRUE(guard.owns_permit());
  EXPECT_EQ(semaphore.available(), 0u);
  EXPECT_FALSE(semaphore.try_acquire().owns_permit());
  // Destroying a guard returns its permit, so the count rises by one here and by two when the rest
  // are cleared.
  held.pop_back();
  EXPECT_EQ(semaphore.available(), 1u);
  held.clear();
  EXPECT_EQ(semaphore.available(), 3u);
}

struct Turns {
  Semaphore semaphore{2};
  std::vector<int> order;  // appended under `record`
  // Two permits let two turns overlap, so the semaphore alone does not protect the vector.
  std::mutex record;
  std::atomic<int> finished{0};
};

awaitable<void> take_turn(Turns& turns, int id) {
  auto guard = co_await turns.semaphore.acquire();
  {
    std::lock_guard lock(turns.record);
    turns.order.push_back(id);
  }
  ++turns.finished;
}

awaitable<void> queue_waiters(Turns& turns, int waiters) {
  auto executor = co_await asio::this_coro::executor;
  auto first = co_await turns.semaphore.acquire();
  auto second = co_await turns.semaphore.acquire();
  for (int id = 0; id < waiters; ++id) {
    asio::co_spawn(executor, take_turn(turns, id), asio::detached);
    // Waiting for the count to grow fixes the arrival order before the next coroutine is spawned.
    co_await until([&] { return turns.semaphore.waiting() == static_cast<std::size_t>(id + 1); });
  }
  EXPECT_FALSE(turns.semaphore.try_acquire().owns_permit()) << "a newcomer must not overtake the queue";
  // Only one permit is released and the second stays held, so it passes from waiter to waiter and
  // the turns are recorded strictly one by one.
  first.release();
  co_await until([&] { return turns.finished == waiters; });
}

TEST(Semaphore, ServesWaitersInArrivalOrder) {
  Runtime runtime(4);
  Turns turns;
  runtime.block_on(queue_waiters(turns, 10));
  std::vector<int> expected(10);
  for (int i = 0; i < 10; ++i) expected[i] = i;
  EXPECT_EQ(turns.order, expected);
}

// The deadline reports a timeout as an IoError, so the acquire is wrapped in an IoResult. The
// guard ends with this coroutine, which gives the permit back.
awaitable<IoResult<bool>> acquire_as_result(Semaphore& semaphore) {
  auto guard = co_await semaphore.acquire();
  co_return guard.owns_permit();
}

awaitable<IoResult<bool>> acquire_within(Semaphore& semaphore, Clock::duration limit) {
  auto acquiring = with_deadline(acquire_as_result(semaphore), limit);
  co_return co_await std::move(acquiring);
}

TEST(Semaphore, WaitCutOffByDeadlineLeavesNoWaiterAndNoLostPermit) {
  using namespace std::chrono_literals;
  Runtime runtime(2);
  Semaphore semaphore(1);
  // The only permit is held here for the whole call, so the acquire can end only through its
  // deadline.
  auto held = semaphore.try_acquire();
  auto result = runtime.block_on(acquire_within(semaphore, 10ms));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, IoErrorKind::TimedOut);
  EXPECT_EQ(semaphore.waiting(), 0u);
  held.release();
  // A waiter left in the queue would have been handed the released permit, and the count would
  // stay at 0.
  EXPECT_EQ(semaphore.available(), 1u);
}

// A waiter woken in its turn leaves its cancellation handler where it is, as the slot is the
// waiting side's to clear (a parallel group may be emitting on it from another thread); a
// cancellation arriving after the wake finds no waiter and changes nothing.
TEST(WaitList, ACancellationAfterTheWakeFindsNothingToCancel) {
  std::mutex guard;
  auto list = std::make_shared<detail::WaitList>(guard);
  list->bind_lifetime(list);
  asio::io_context io;
  asio::cancellation_signal signal;
  std::optional<error_code> outcome;
  auto handler = asio::bind_cancellation_slot(
      signal.slot(), asio::bind_executor(io, [&](error_code code) { outcome = code; }));
  {
    // The list was built on this mutex, and both parking and waking are done with it locked.
    std::lock_guard lock(guard);
    list->park(detail::WaitList::Resume(std::move(handler)), signal.slot());
  }
  EXPECT_TRUE(signal.slot().has_handler());
  {
    std::lock_guard lock(guard);
    list->wake_first();
  }
  // The waiter has been woken but its handler is still queued on `io`, so `outcome` is not set
  // yet. Had the cancellation won, the code delivered by run() would be an error.
  signal.emit(asio::cancellation_type::terminal);  // finds nothing to cancel
  io.run();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_FALSE(*outcome) << "woken with success, not cancelled";
}

}  // namespace
}  // namespace orlume::async
