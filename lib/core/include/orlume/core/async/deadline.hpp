#pragma once
// Deadlines: an operation raced against a steady_timer. When the timer wins, the operation is
// cancelled (and, in the socket form, its socket closed) and the result is IoError{TimedOut}.

#include <chrono>
#include <optional>
#include <utility>
#include <variant>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/errors.hpp"

namespace orlume::async {

using Clock = std::chrono::steady_clock;

namespace detail {

// The operation's result, or nothing when the timer fired first.
template <typename T>
awaitable<std::optional<IoResult<T>>> race_with_timer(awaitable<IoResult<T>> operation,
                                                      Clock::duration limit) {
  using namespace asio::experimental::awaitable_operators;
  asio::steady_timer timer(co_await asio::this_coro::executor, limit);
  auto first_done = std::move(operation) || timer.async_wait(use_tuple);
  auto winner = co_await std::move(first_done);
  if (winner.index() == 0) co_return std::get<0>(std::move(winner));
  co_return std::nullopt;
}

}  // namespace detail

// Runs `operation`, failing with TimedOut when it has not finished within `limit`.
template <typename T>
awaitable<IoResult<T>> with_deadline(awaitable<IoResult<T>> operation, Clock::duration limit) {
  auto racing = detail::race_with_timer(std::move(operation), limit);
  auto result = co_await std::move(racing);
  if (!result) co_return fail(timed_out());
  co_return std::move(*result);
}

// The same, and closes `stream` when the deadline wins: a stream whose operation was cut off
// mid-way is in an unknown state. `stream` must outlive the call.
template <typename Stream, typename T>
awaitable<IoResult<T>> with_deadline(Stream& stream, awaitable<IoResult<T>> operation,
                                     Clock::duration limit) {
  auto racing = detail::race_with_timer(std::move(operation), limit);
  auto result = co_await std::move(racing);
  if (!result) {
    error_code ignored;
    stream.close(ignored);
    co_return fail(timed_out());
  }
  co_return std::move(*result);
}

}  // namespace orlume::async
