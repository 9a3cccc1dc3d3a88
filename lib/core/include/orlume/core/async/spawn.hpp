#pragma once
// Starting a task: like co_spawn(..., detached), except that a failure is reported, never dropped.
// A task fails when an exception escapes it or when it returns a Result holding an error.

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"

namespace orlume::async {

// Receives the task's name and a one-line account of its failure.
using FailureHook = std::function<void(std::string_view task, std::string_view failure)>;

// Replaces the hook for the whole process; an empty hook restores the default, one line on stderr.
void set_failure_hook(FailureHook hook);
void report_failure(std::string_view task, std::string_view failure);

namespace detail {

template <typename T>
inline constexpr bool is_result = false;
template <typename T, typename E>
inline constexpr bool is_result<Result<T, E>> = true;

// An error's own words where it has them (describe() or to_string(), found by argument lookup).
template <typename E>
std::string failure_text(const E& error) {
  if constexpr (requires {
                  { describe(error) } -> std::convertible_to<std::string>;
                }) {
    return describe(error);
  } else if constexpr (requires {
                         { to_string(error) } -> std::convertible_to<std::string_view>;
                       }) {
    return std::string(to_string(error));
  } else {
    return "returned an error";
  }
}

std::string exception_text(std::exception_ptr failure);

template <typename T>
awaitable<void> supervise(awaitable<T> task, std::string name) {
  std::exception_ptr escaped;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      auto outcome = co_await std::move(task);
      if constexpr (is_result<T>) {
        if (!outcome) report_failure(name, failure_text(outcome.error()));
      }
    }
  } catch (...) {
    escaped = std::current_exception();
  }
  if (escaped) report_failure(name, exception_text(escaped));
}

}  // namespace detail

template <typename Executor, typename T>
void spawn(const Executor& executor, awaitable<T> task, std::string name) {
  asio::co_spawn(executor, detail::supervise(std::move(task), std::move(name)), asio::detached);
}

}  // namespace orlume::async
