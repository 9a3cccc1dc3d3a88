/*
 * Covers where the runtime runs its work and what happens to that work on shutdown. Thread ids
 * taken inside tasks show which pool ran them, while latches and promises hold a worker at a known
 * point, so the order of stop and join is fixed without sleeping. After a stop, queued tasks must
 * not run, and after a join, pending coroutines must be destroyed along with what they own.
 */
#include "orlume/core/async/runtime.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "orlume/core/io_error.hpp"

namespace orlume::async {
namespace {

struct Threads {
  std::thread::id before;
  std::thread::id blocking;
  std::thread::id after;
};

awaitable<Threads> hop_to_blocking_pool(Runtime& runtime) {
  Threads seen;
  seen.before = std::this_thread::get_id();
  // The lambda runs on a blocking thread. The coroutine is suspended meanwhile and does not hold
  // its worker.
  seen.blocking = co_await runtime.post_blocking([] { return std::this_thread::get_id(); });
  seen.after = std::this_thread::get_id();
  co_return seen;
}

awaitable<std::thread::id> worker_thread() {
  co_return std::this_thread::get_id();
}

TEST(Runtime, BlockingWorkRunsOffTheWorkersAndResumesOnAWorker) {
  // With a single worker its id is known exactly, so the checks below can compare for equality.
  Runtime runtime(1, 1);
  const auto worker = runtime.block_on(worker_thread());
  const auto seen = runtime.block_on(hop_to_blocking_pool(runtime));
  EXPECT_EQ(seen.before, worker);
  EXPECT_EQ(seen.after, worker);
  EXPECT_NE(seen.blocking, worker);
  EXPECT_NE(seen.blocking, std::this_thread::get_id());
}

awaitable<IoResult<int>> blocking_failure(Runtime& runtime) {
  co_return co_await runtime.post_blocking([]() -> IoResult<int> {
    return fail(IoError{IoErrorKind::NotFound, "no such export folder"});
  });
}

TEST(Runtime, BlockingWorkHandsBackItsResultValue) {
  Runtime runtime;
  auto result = runtime.block_on(blocking_failure(runtime));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, IoErrorKind::NotFound);
}

awaitable<void> note_thread(std::mutex& guard, std::set<std::thread::id>& threads) {
  // Nothing suspends while the lock is held, so it is released on the thread that took it.
  std::lock_guard lock(guard);
  threads.insert(std::this_thread::get_id());
  co_return;
}

TEST(Runtime, RunsTasksOnItsWorkersOnly) {
  Runtime runtime(3);
  std::mutex guard;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 20; ++i) runtime.block_on(note_thread(guard, threads));
  // The tasks run one after another, so a few workers may serve them all. Only the upper bound is
  // certain.
  EXPECT_LE(threads.size(), runtime.worker_count());
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(Runtime, StopsAndJoinsWithoutRunningTasksLeft) {
  Runtime runtime(1);
  runtime.start();
  // The only worker is held inside a first task while ten more wait behind it.
  std::latch inside(1);
  std::promise<void> release;
  asio::post(runtime.executor(), [&inside, held = release.get_future()] {
    inside.count_down();
    held.wait();
  });
  std::atomic<int> ran_behind{0};
  for (int i = 0; i < 10; ++i) asio::post(runtime.executor(), [&ran_behind] { ++ran_behind; });
  // Makes sure the worker is blocked in the first task before the stop, with the ten others still
  // queued.
  inside.wait();

  // The order matters: released before the stop, the worker could run the queued tasks, and joined
  // before the release, it would never return.
  runtime.stop();
  release.set_value();
  runtime.join();
  EXPECT_EQ(ran_behind.load(), 0) << "tasks waiting when the runtime stopped were run";
  EXPECT_TRUE(runtime.context().stopped());
}

// An owner that holds its runtime, as the application does, and a task pending in that runtime
// that holds the owner: joining must destroy the task, or neither is ever freed.
struct Owner {
  std::shared_ptr<Runtime> runtime = std::make_shared<Runtime>(1);
};

awaitable<void> wait_holding(std::shared_ptr<Owner> owner) {
  asio::steady_timer timer(co_await asio::this_coro::executor, std::chrono::hours(1));
  auto [ignored] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
  (void)ignored;
  (void)owner;
}

TEST(Runtime, JoiningDestroysTheWorkLeftPendingSoItReleasesWhatItHolds) {
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watched = owner;
  // A separate reference keeps the runtime alive while join() destroys the coroutine, and with it
  // the last owner.
  auto runtime = owner->runtime;
  runtime->start();
  std::promise<void> waiting;
  asio::co_spawn(runtime->executor(), wait_holding(owner), asio::detached);
  // The single worker takes tasks in order, so once this one runs the coroutine has started and is
  // waiting on its timer.
  asio::post(runtime->executor(), [&waiting] { waiting.set_value(); });
  waiting.get_future().wait();
  // The coroutine's copy is now the only one, so `watched` expires exactly when the coroutine is
  // destroyed.
  owner.reset();
  ASSERT_FALSE(watched.expired()) << "the pending timer should still hold the owner";

  runtime->stop();
  runtime->join();
  EXPECT_TRUE(watched.expired()) << "the pending timer kept its owner alive after the join";
}

}  // namespace
}  // namespace orlume::async
