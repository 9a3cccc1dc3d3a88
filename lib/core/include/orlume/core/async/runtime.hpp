#pragma once
// The async runtime: one io_context run by a small pool of worker threads, plus a separate pool
// for blocking work (file dialogs, exports) so that it never stalls the workers.

#include <cstddef>
#include <exception>
#include <future>
#include <optional>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "orlume/core/async/asio.hpp"

namespace orlume::async {

class Runtime {
 public:
  explicit Runtime(std::size_t workers = 2, std::size_t blocking_threads = 2);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // Stops and joins.
  ~Runtime();

  // Starts the worker threads; they run until stop(). Calling it again does nothing.
  void start();
  // Asks the workers and the blocking pool to finish; pending tasks are abandoned.
  void stop();
  // Waits for every thread to end, then destroys the work left pending (coroutine frames, timers,
  // socket operations). Call after stop(), never from a worker. Pending work may hold handles to
  // what owns this runtime; destroying it here, while the owner is still alive, breaks that cycle.
  void join();

  [[nodiscard]] asio::io_context::executor_type executor() noexcept { return context_.get_executor(); }
  [[nodiscard]] asio::io_context& context() noexcept { return context_; }
  [[nodiscard]] std::size_t worker_count() const noexcept { return worker_count_; }

  // Runs `work` on the blocking pool and resumes the awaiting coroutine on its own executor with
  // the outcome. `work` should return a Result; an exception it throws reaches the awaiting
  // coroutine.
  template <typename Work>
  awaitable<std::invoke_result_t<Work&>> post_blocking(Work work);

  // Runs `task` on the runtime (starting it if needed) and blocks the calling thread until the task
  // ends. For tests and command-line tools only: never call it from a worker or the main loop.
  template <typename T>
  T block_on(awaitable<T> task);

 private:
  template <typename T>
  static awaitable<void> fulfil(awaitable<T> task, std::promise<T>& promise);

  // An io_context whose pending work can be destroyed before the context itself.
  class Context : public asio::io_context {
   public:
    using asio::io_context::io_context;
    void abandon_pending() { shutdown(); }
  };

  Context context_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keep_running_;
  asio::thread_pool blocking_;
  std::size_t worker_count_;
  std::vector<std::thread> workers_;
};

template <typename Work>
awaitable<std::invoke_result_t<Work&>> Runtime::post_blocking(Work work) {
  using Outcome = std::invoke_result_t<Work&>;
  using Stored = std::conditional_t<std::is_void_v<Outcome>, std::monostate, Outcome>;
  std::optional<Stored> outcome;
  std::exception_ptr thrown;
  auto token = asio::use_awaitable;
  co_await asio::async_initiate<decltype(token), void()>(
      [this, &work, &outcome, &thrown](auto handler) {
        asio::post(blocking_, [&work, &outcome, &thrown, handler = std::move(handler)]() mutable {
          try {
            if constexpr (std::is_void_v<Outcome>) {
              work();
              outcome.emplace();
            } else {
              outcome.emplace(work());
            }
          } catch (...) {
            thrown = std::current_exception();
          }
          auto home = asio::get_associated_executor(handler);
          asio::dispatch(home, std::move(handler));
        });
      },
      token);
  if (thrown) std::rethrow_exception(thrown);
  if constexpr (!std::is_void_v<Outcome>) co_return std::move(*outcome);
}

template <typename T>
awaitable<void> Runtime::fulfil(awaitable<T> task, std::promise<T>& promise) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      promise.set_value();
    } else {
      promise.set_value(co_await std::move(task));
    }
  } catch (...) {
    promise.set_exception(std::current_exception());
  }
}

template <typename T>
T Runtime::block_on(awaitable<T> task) {
  start();
  std::promise<T> promise;
  auto done = promise.get_future();
  asio::co_spawn(context_, fulfil(std::move(task), promise), asio::detached);
  return done.get();
}

}  // namespace orlume::async
