#include "orlume/analytics/wakeup.hpp"

#include <boost/asio/experimental/concurrent_channel.hpp>

namespace orlume::analytics {

namespace asio = boost::asio;

// A channel with room for one notification: a second one while the first is unread is the same
// wake-up.
struct Wakeup::Signal {
  explicit Signal(const asio::any_io_executor& executor) : channel(executor, 1) {}
  boost::asio::experimental::concurrent_channel<void(async::error_code)> channel;
};

Wakeup::Wakeup() = default;
Wakeup::~Wakeup() = default;

void Wakeup::notify() {
  std::lock_guard lock(mutex_);
  if (!signal_) {
    pending_ = true;
    return;
  }
  (void)signal_->channel.try_send(async::error_code{});
}

async::awaitable<void> Wakeup::wait() {
  Signal* signal = nullptr;
  {
    auto executor = co_await asio::this_coro::executor;
    std::lock_guard lock(mutex_);
    if (!signal_) signal_ = std::make_unique<Signal>(executor);
    if (std::exchange(pending_, false)) (void)signal_->channel.try_send(async::error_code{});
    signal = signal_.get();
  }
  co_await signal->channel.async_receive(asio::use_awaitable);
}

}  // namespace orlume::analytics
