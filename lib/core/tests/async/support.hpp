#pragma once
// Helpers shared by the async tests.

#include <functional>

#include "orlume/core/async/asio.hpp"

namespace orlume::async::testing {

// Yields to the executor until `ready()` holds: waits for an event without a clock.
inline awaitable<void> until(std::function<bool()> ready) {
  auto executor = co_await asio::this_coro::executor;
  while (!ready()) co_await asio::post(executor, asio::use_awaitable);
}

}  // namespace orlume::async::testing
