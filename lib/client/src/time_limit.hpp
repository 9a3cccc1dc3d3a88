#pragma once
// The one place the client bounds an operation in time. Every operation on a control stream runs
// within(limit, ...): on a fresh stream, connected within CONNECT_LIMIT and finished within
// `limit`, or else failed with the bare kind TimedOut.
//
// One watch per execution context keeps the limits of all operations in flight with a single
// steady_timer, so a limit costs no timer and no system call of its own (a timer raced against
// every request cost more than the rest of the client together). When a limit passes, the watch
// shuts the operation's socket down: its pending and later reads and writes end at once, and the
// operation ends with TimedOut; the socket is then closed by its owner.
//
// Coroutine arguments are bound to named awaitables before co_await throughout the client: GCC 12
// destroys temporaries that live across a co_await at the wrong time.

#include <algorithm>
#include <atomic>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/this_coro.hpp>
#include <chrono>
#include <optional>
#include <type_traits>
#include <utility>

#include "orlume/client/stream.hpp"
#include "orlume/core/io_error.hpp"

namespace orlume::client::detail {

class LimitWatch;

// One operation's limits, watched from construction until stop() or destruction. Not movable: the
// watch holds it by address.
class TimeLimit {
 public:
  using Clock = std::chrono::steady_clock;

  TimeLimit(const boost::asio::any_io_executor& executor, Clock::duration limit);
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;
  ~TimeLimit() { stop(); }

  // The socket to shut down when a limit passes; it must stay open until stop().
  void watch(Stream& stream);
  // From now on only the whole operation's limit counts.
  void connected();
  // Stops watching; the stream may be kept (a subscription) or closed.
  void stop();
  bool passed() const noexcept { return passed_.load(std::memory_order_acquire); }

 private:
  friend class LimitWatch;

  // Guarded by the watch's mutex.
  Clock::time_point deadline() const noexcept {
    return is_connected_ ? finish_by_ : std::min(connect_by_, finish_by_);
  }

  LimitWatch* watch_;
  const Clock::time_point connect_by_;
  const Clock::time_point finish_by_;
  int descriptor_ = -1;
  bool is_connected_ = false;
  bool listed_ = false;
  TimeLimit* previous_ = nullptr;
  TimeLimit* next_ = nullptr;
  std::atomic<bool> passed_{false};
};

// Runs operation(stream, limit, args...) on a fresh stream of this coroutine's executor within
// `limit`. The operation opens and connects the stream; whatever it returns (a reply, the open
// stream) is the result, unless a limit passed.
template <typename T, typename... Args>
using Operation = boost::asio::awaitable<IoResult<T>> (*)(Stream&, TimeLimit&, Args...);

template <typename T, typename... Args>
boost::asio::awaitable<IoResult<T>> within(TimeLimit::Clock::duration limit, Operation<T, Args...> operation,
                                           std::type_identity_t<Args>... args) {
  Stream stream(co_await boost::asio::this_coro::executor);
  TimeLimit time_limit(stream.get_executor(), limit);
  auto running = operation(stream, time_limit, std::move(args)...);
  auto result = co_await std::move(running);
  time_limit.stop();
  if (time_limit.passed()) co_return fail(IoError{IoErrorKind::TimedOut, std::nullopt});
  co_return result;
}

}  // namespace orlume::client::detail
