#pragma once
// Runs one coroutine to its end on the test's io_context and hands back its result. Other work
// (a peer waiting for its next connection) may stay pending: running stops at the task's end.

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace orlume::testing {

namespace detail {

template <typename T>
boost::asio::awaitable<void> keep_result(boost::asio::awaitable<T> task, std::optional<T>& result) {
  result.emplace(co_await std::move(task));
}

template <typename Task>
void run_until_done(boost::asio::io_context& io, Task task) {
  bool done = false;
  std::exception_ptr failure;
  boost::asio::co_spawn(io, std::move(task), [&](std::exception_ptr error) {
    failure = error;
    done = true;
  });
  io.restart();
  while (!done) io.run_one();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace detail

template <typename T>
T run(boost::asio::io_context& io, boost::asio::awaitable<T> task) {
  if constexpr (std::is_void_v<T>) {
    detail::run_until_done(io, std::move(task));
  } else {
    std::optional<T> result;
    detail::run_until_done(io, detail::keep_result(std::move(task), result));
    return std::move(*result);
  }
}

}  // namespace orlume::testing
