/*
 * Exercises the bounded queue's capacity, order and closing, with coroutines on a four-thread
 * runtime for the cases that wait. Helpers spawn detached pushers or poppers, and wait on the
 * queue's own waiting counts until these are parked before going on. Results come back through
 * references to objects of the waiting side, so a flag or counter set as the last step tells it
 * that they can be read.
 */
#include "orlume/core/async/bounded_queue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "orlume/core/async/runtime.hpp"
#include "support.hpp"

namespace orlume::async {
namespace {

using testing::until;
using Queue = BoundedQueue<std::string>;

TEST(BoundedQueue, AcceptsUpToItsCapacityWithoutWaiting) {
  Queue queue(2);
  std::string a = "a", b = "b", c = "c";
  EXPECT_TRUE(queue.try_push(a));
  EXPECT_TRUE(queue.try_push(b));
  EXPECT_FALSE(queue.try_push(c));
  EXPECT_EQ(c, "c") << "a refused value stays with the caller";
  EXPECT_EQ(queue.size(), 2u);
}

awaitable<std::vector<std::string>> drain(Queue& queue) {
  std::vector<std::string> out;
  // Only a failed pop ends the loop, so this returns once the queue is closed and the items left
  // in it have been taken.
  while (true) {
    auto item = co_await queue.pop();
    if (!item) break;
    out.push_back(std::move(*item));
  }
  co_return out;
}

awaitable<void> push_all(Queue& queue, std::vector<std::string> items, std::atomic<bool>& done) {
  for (auto& item : items) {
    auto pushing = queue.push(std::move(item));
    auto pushed = co_await std::move(pushing);
    EXPECT_TRUE(pushed.has_value());
  }
  // Closing follows the last accepted push. Items still queued at that point remain for drain(),
  // which needs the close to finish.
  queue.close();
  done = true;
}

awaitable<std::vector<std::string>> push_through_small_queue(Queue& queue, std::vector<std::string> items) {
  std::atomic<bool> done{false};
  asio::co_spawn(co_await asio::this_coro::executor, push_all(queue, std::move(items), done), asio::detached);
  // This needs more items than the capacity: with 2 items and a capacity of 2 no pusher would ever
  // wait, and the loop would not end.
  co_await until([&] { return queue.waiting_pushers() == 1; });  // the pusher is held back by the capacity
  EXPECT_EQ(queue.size(), queue.capacity());
  auto out = co_await drain(queue);
  // The detached pusher writes to `done`, which lives in this frame, so the frame has to last
  // until that write.
  co_await until([&] { return done.load(); });
  co_return out;
}

TEST(BoundedQueue, PushWaitsWhenFullAndItemsComeOutInOrder) {
  Runtime runtime(4);
  Queue queue(2);
  std::vector<std::string> items;
  for (int i = 0; i < 20; ++i) items.push_back("item " + std::to_string(i));
  auto out = runtime.block_on(push_through_small_queue(queue, items));
  EXPECT_EQ(out, items);
}

awaitable<Result<std::string, QueueClosed>> pop_from(Queue& queue) {
  co_return co_await queue.pop();
}

struct CloseOutcome {
  // One int per popper, as the poppers may write at the same time from different threads. Elements
  // of a vector<bool> can share a byte, which would make those writes a data race.
  std::vector<int> pops_ended;
  bool waiting_push_refused = false;
  bool later_push_refused = false;
};

awaitable<void> collect_pop(Queue& queue, CloseOutcome& outcome, std::size_t slot,
                            std::atomic<int>& finished) {
  auto item = co_await queue.pop();
  outcome.pops_ended[slot] = !item.has_value() && item.error() == QueueClosed{};
  // Counted after the slot is written, so whoever sees the full count also sees the results.
  ++finished;
}

awaitable<void> collect_push(Queue& queue, CloseOutcome& outcome, std::atomic<int>& finished) {
  auto pushing = queue.push("late");
  auto pushed = co_await std::move(pushing);
  outcome.waiting_push_refused = !pushed.has_value();
  ++finished;
}

awaitable<void> close_with_poppers_waiting(Queue& queue, CloseOutcome& outcome) {
  auto executor = co_await asio::this_coro::executor;
  std::atomic<int> finished{0};
  // The slots must exist before any popper starts, because each one writes by index.
  outcome.pops_ended.assign(3, 0);
  for (std::size_t i = 0; i < 3; ++i)
    asio::co_spawn(executor, collect_pop(queue, outcome, i, finished), asio::detached);
  // With all three parked, the close has to wake them. A popper arriving later would only meet a
  // queue that is already closed.
  co_await until([&] { return queue.waiting_poppers() == 3; });
  queue.close();
  co_await until([&] { return finished == 3; });
  auto pushing = queue.push("after");
  outcome.later_push_refused = !(co_await std::move(pushing)).has_value();
}

TEST(BoundedQueue, CloseWakesWaitingPoppers) {
  Runtime runtime(4);
  Queue queue(1);
  CloseOutcome outcome;
  runtime.block_on(close_with_poppers_waiting(queue, outcome));
  EXPECT_EQ(outcome.pops_ended, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(outcome.later_push_refused);
}

awaitable<void> close_with_pusher_waiting(Queue& queue, CloseOutcome& outcome) {
  std::atomic<int> finished{0};
  auto pushing = queue.push("kept");
  // Takes the single place in the queue, so the push spawned next has to wait.
  EXPECT_TRUE((co_await std::move(pushing)).has_value());
  asio::co_spawn(co_await asio::this_coro::executor, collect_push(queue, outcome, finished), asio::detached);
  co_await until([&] { return queue.waiting_pushers() == 1; });
  queue.close();
  co_await until([&] { return finished == 1; });
}

TEST(BoundedQueue, CloseRefusesWaitingPushersButKeepsQueuedItems) {
  Runtime runtime(4);
  Queue queue(1);
  CloseOutcome outcome;
  runtime.block_on(close_with_pusher_waiting(queue, outcome));
  EXPECT_TRUE(outcome.waiting_push_refused);
  auto kept = runtime.block_on(pop_from(queue));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, "kept");
  // Once the kept item is out, a pop on the closed queue fails instead of waiting.
  EXPECT_FALSE(runtime.block_on(pop_from(queue)).has_value());
}

}  // namespace
}  // namespace orlume::async
