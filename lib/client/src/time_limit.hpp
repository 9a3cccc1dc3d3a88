#pragma once
// The one place the client bounds an operation in time. A time-out is the bare kind, TimedOut
// with no text; the losing operation is dropped, which closes any socket it owned.
// Coroutine arguments are bound to named awaitables before co_await throughout the client: GCC 12
// destroys temporaries that live across a co_await at the wrong time.

#include <chrono>
#include <utility>

#include "orlume/core/async/deadline.hpp"

namespace orlume::client::detail {

template <typename T>
boost::asio::awaitable<IoResult<T>> within(std::chrono::steady_clock::duration limit,
                                           boost::asio::awaitable<IoResult<T>> operation) {
  auto bounded = async::with_deadline(std::move(operation), limit);
  auto result = co_await std::move(bounded);
  if (!result && result.error().kind == IoErrorKind::TimedOut)
    co_return fail(IoError{IoErrorKind::TimedOut, std::nullopt});
  co_return result;
}

}  // namespace orlume::client::detail
