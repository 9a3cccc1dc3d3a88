#include "time_limit.hpp"

#include <sys/socket.h>

#include <boost/asio/execution/context.hpp>
#include <boost/asio/execution_context.hpp>
#include <boost/asio/query.hpp>
#include <boost/asio/steady_timer.hpp>
#include <mutex>

#include "orlume/client/connect.hpp"

namespace orlume::client::detail {

// The limits of every operation in flight on one execution context, and the one timer that wakes
// at the earliest of them. Its worker threads, the operations' coroutines and the timer's handler
// meet only under the mutex; a passed limit is told through the operation's atomic flag.
class LimitWatch : public boost::asio::execution_context::service {
 public:
  using Clock = TimeLimit::Clock;
  static inline boost::asio::execution_context::id id;

  explicit LimitWatch(boost::asio::execution_context& context) : service(context) {}

  void add(TimeLimit& limit, const boost::asio::any_io_executor& executor) {
    const std::lock_guard lock(mutex_);
    limit.next_ = first_;
    if (first_ != nullptr) first_->previous_ = &limit;
    first_ = &limit;
    limit.listed_ = true;
    if (stopped_) return;
    if (!timer_) timer_.emplace(executor);
    // Operations started one after another have ever later limits: the timer stays as it is.
    if (!woken_at_ || limit.deadline() < *woken_at_) wake_at(limit.deadline());
  }

  void remove(TimeLimit& limit) {
    const std::lock_guard lock(mutex_);
    if (!limit.listed_) return;
    (limit.previous_ != nullptr ? limit.previous_->next_ : first_) = limit.next_;
    if (limit.next_ != nullptr) limit.next_->previous_ = limit.previous_;
    limit.listed_ = false;
  }

  void watch(TimeLimit& limit, int descriptor) {
    const std::lock_guard lock(mutex_);
    limit.descriptor_ = descriptor;
    if (limit.passed()) ::shutdown(descriptor, SHUT_RDWR);
  }

  // Only ever moves the limit later: the timer may wake early, never late.
  void connected(TimeLimit& limit) {
    const std::lock_guard lock(mutex_);
    limit.is_connected_ = true;
  }

 private:
  // The context is ending: the timer goes now, while the timer service it belongs to is still
  // there (services are deleted newest first, and that one came after this).
  void shutdown() override {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    timer_.reset();
  }

  // Under the mutex.
  void wake_at(Clock::time_point when) {
    woken_at_ = when;
    timer_->expires_at(when);
    timer_->async_wait([this](const boost::system::error_code& code) { woke(code); });
  }

  void woke(const boost::system::error_code& code) {
    const std::lock_guard lock(mutex_);
    // Cancelled: a nearer limit set the timer again, or the context is shutting down.
    if (code || stopped_) return;
    woken_at_.reset();
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> next;
    for (TimeLimit* limit = first_; limit != nullptr; limit = limit->next_) {
      if (limit->passed()) continue;
      if (limit->deadline() <= now) {
        limit->passed_.store(true, std::memory_order_release);
        if (limit->descriptor_ >= 0) ::shutdown(limit->descriptor_, SHUT_RDWR);
      } else if (!next || limit->deadline() < *next) {
        next = limit->deadline();
      }
    }
    if (next) wake_at(*next);
  }

  std::mutex mutex_;
  TimeLimit* first_ = nullptr;
  std::optional<boost::asio::steady_timer> timer_;
  std::optional<Clock::time_point> woken_at_;  // when the pending wait ends; none when idle
  bool stopped_ = false;
};

TimeLimit::TimeLimit(const boost::asio::any_io_executor& executor, Clock::duration limit)
    : watch_(&boost::asio::use_service<LimitWatch>(
          boost::asio::query(executor, boost::asio::execution::context))),
      connect_by_(Clock::now() + CONNECT_LIMIT),
      finish_by_(connect_by_ - CONNECT_LIMIT + limit) {  // both from one reading of the clock
  watch_->add(*this, executor);
}

void TimeLimit::watch(Stream& stream) {
  watch_->watch(*this, stream.native_handle());
}

void TimeLimit::connected() {
  watch_->connected(*this);
}

void TimeLimit::stop() {
  watch_->remove(*this);
}

}  // namespace orlume::client::detail
