/*
 * Tests that the coroutine mutex admits one holder at a time, serves waiters in arrival order and
 * refuses try_lock while held. Detached coroutines on four threads share one state object, and the
 * test's coroutine waits for their finished count before the results are read.
 */
#include "orlume/core/async/mutex.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "orlume/core/async/runtime.hpp"
#include "support.hpp"

namespace orlume::async {
namespace {

using testing::until;

struct Shared {
  AsyncMutex mutex;
  int counter = 0;  // touched only under the mutex
  std::atomic<int> holders{0};
  std::atomic<int> most_holders{0};
  std::atomic<int> finished{0};
  std::vector<int> order;  // touched only under the mutex
};

awaitable<void> increment_slowly(Shared& shared, int rounds) {
  auto executor = co_await asio::this_coro::executor;
  for (int i = 0; i < rounds; ++i) {
    auto guard = co_await shared.mutex.lock();
    const int now = ++shared.holders;
    int most = shared.most_holders.load();
    // Raises the maximum to `now`. A failed exchange reloads `most`, so the loop ends when the
    // value is stored or another coroutine has stored one at least as high.
    while (now > most && !shared.most_holders.compare_exchange_weak(most, now)) {
    }
    // The read and the write lie on either side of a suspension. If two coroutines got in
    // together, both could read 5 and both write 6, and the final count would fall short of 800.
    const int seen = shared.counter;
    co_await asio::post(executor, asio::use_awaitable);  // let other threads try to get in
    shared.counter = seen + 1;
    // Lowered while the guard is still held. After the unlock the next holder could already have
    // counted itself, giving a false 2.
    --shared.holders;
  }
  ++shared.finished;
}

awaitable<void> run_increments(Shared& shared, int tasks, int rounds) {
  auto executor = co_await asio::this_coro::executor;
  for (int t = 0; t < tasks; ++t) asio::co_spawn(executor, increment_slowly(shared, rounds), asio::detached);
  co_await until([&] { return shared.finished == tasks; });
}

TEST(AsyncMutex, SerialisesCoroutinesOnFourThreads) {
  Runtime runtime(4);
  Shared shared;
  runtime.block_on(run_increments(shared, 16, 50));
  EXPECT_EQ(shared.counter, 16 * 50);
  EXPECT_EQ(shared.most_holders, 1);
  EXPECT_FALSE(shared.mutex.is_locked());
}

awaitable<void> record_turn(Shared& shared, int id) {
  auto guard = co_await shared.mutex.lock();
  shared.order.push_back(id);
  ++shared.finished;
}

awaitable<void> queue_waiters_in_order(Shared& shared, int waiters) {
  auto executor = co_await asio::this_coro::executor;
  auto held = co_await shared.mutex.lock();
  for (int id = 0; id < waiters; ++id) {
    asio::co_spawn(executor, record_turn(shared, id), asio::detached);
    // Each waiter must be parked before the next is spawned, or four threads could let them arrive
    // in any order.
    co_await until([&] { return shared.mutex.waiting() == static_cast<std::size_t>(id + 1); });
  }
  // Released by hand, because the guard would otherwise last to the end of this frame and the wait
  // below would never finish.
  held.release();
  co_await until([&] { return shared.finished == waiters; });
}

TEST(AsyncMutex, HandsTheLockToWaitersInArrivalOrder) {
  Runtime runtime(4);
  Shared shared;
  runtime.block_on(queue_waiters_in_order(shared, 12));
  std::vector<int> expected(12);
  for (int i = 0; i < 12; ++i) expected[i] = i;
  EXPECT_EQ(shared.order, expected);
}

TEST(AsyncMutex, TryLockFailsWhileHeldAndSucceedsAfterRelease) {
  AsyncMutex mutex;
  auto first = mutex.try_lock();
  ASSERT_TRUE(first.owns_permit());
  EXPECT_FALSE(mutex.try_lock().owns_permit());
  first.release();
  EXPECT_TRUE(mutex.try_lock().owns_permit());
}

}  // namespace
}  // namespace orlume::async
