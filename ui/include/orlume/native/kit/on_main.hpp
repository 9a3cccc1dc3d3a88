#pragma once
// Work for the main thread, awaited by a task without blocking its worker: the result comes back
// through a one-shot reply. When the main loop drops the work unrun (it has ended), the task
// resumes with nothing.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "orlume/core/async/asio.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

namespace detail {

// Resumes the awaiting task once: with the work's result, or with nothing when dropped unsent.
template <typename T, typename Handler>
class OneShot {
 public:
  explicit OneShot(Handler handler) : handler_(std::move(handler)) {}
  OneShot(const OneShot&) = delete;
  OneShot& operator=(const OneShot&) = delete;
  ~OneShot() { deliver(std::nullopt); }

  void send(T value) { deliver(std::optional<T>(std::move(value))); }

 private:
  void deliver(std::optional<T> value) {
    if (!handler_) return;
    auto executor = async::asio::get_associated_executor(*handler_);
    async::asio::post(executor, [handler = std::move(*handler_), value = std::move(value)]() mutable {
      std::move(handler)(std::move(value));
    });
    handler_.reset();
  }

  std::optional<Handler> handler_;
};

}  // namespace detail

// Runs `work` on the main thread and resumes with its result; nothing when the main thread could
// not be reached or dropped the work.
template <typename T>
async::awaitable<std::optional<T>> on_main(platform::App app, std::move_only_function<T()> work) {
  return async::asio::async_initiate<const async::asio::use_awaitable_t<>&, void(std::optional<T>)>(
      [app = std::move(app), work = std::move(work)](auto handler) mutable {
        using Reply = detail::OneShot<T, decltype(handler)>;
        auto reply = std::make_shared<Reply>(std::move(handler));
        (void)app.run_on_main([reply, work = std::move(work)]() mutable { reply->send(work()); });
      },
      async::asio::use_awaitable);
}

}  // namespace orlume::native
