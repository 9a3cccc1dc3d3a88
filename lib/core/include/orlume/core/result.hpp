#pragma once
// Failures are values: every fallible call returns Result<T, E>.

#include <expected>
#include <utility>

namespace orlume {

template <typename T, typename E>
using Result = std::expected<T, E>;

template <typename E>
[[nodiscard]] constexpr std::unexpected<std::decay_t<E>> fail(E&& error) {
  return std::unexpected<std::decay_t<E>>(std::forward<E>(error));
}

}  // namespace orlume

// TRY(expr): evaluates a Result; on failure returns its error from the enclosing function,
// otherwise yields the value. GCC/Clang statement expression.
#define ORLUME_TRY(expr)                                                                   \
  ({                                                                                       \
    auto&& orlume_try_result_ = (expr);                                                    \
    if (!orlume_try_result_) return ::orlume::fail(std::move(orlume_try_result_).error()); \
    std::move(orlume_try_result_).value();                                                 \
  })

// CO_TRY(expr): the same inside a coroutine.
#define ORLUME_CO_TRY(expr)                                                                   \
  ({                                                                                          \
    auto&& orlume_try_result_ = (expr);                                                       \
    if (!orlume_try_result_) co_return ::orlume::fail(std::move(orlume_try_result_).error()); \
    std::move(orlume_try_result_).value();                                                    \
  })
