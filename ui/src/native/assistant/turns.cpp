/*
 * Keeps one assistant turn active at a time and ends it when it is stopped or a newer one starts.
 * The mutex guards the record of that turn, while its abort is only posted to the strand, so no
 * caller waits for it under the lock.
 */
#include "orlume/native/assistant/turns.hpp"

namespace orlume::native::assistant {

TurnAbort::TurnAbort(async::asio::strand<async::asio::any_io_executor> strand)
    : strand_(std::move(strand)), timer_(strand_) {}

void TurnAbort::abort() {
  async::asio::post(strand_, [self = shared_from_this()] {
    self->ended_ = true;
    self->timer_.cancel();
  });
}

async::awaitable<void> TurnAbort::until_ended(std::chrono::steady_clock::duration limit) {
  // An abort that ran before this wait had no wait to cancel; the flag makes up for that.
  if (!ended_) {
    timer_.expires_after(limit);
    (void)co_await timer_.async_wait(async::use_tuple);
  }
  ended_ = true;
}

std::optional<std::uint64_t> Turns::start(const std::string& key, std::shared_ptr<TurnAbort> abort) {
  const std::lock_guard hold(mutex_);
  // The next start uses up an early stop whatever its key: after stop("a"), start("b") runs, and
  // so does a later start("a").
  const std::optional<std::string> stopped = std::exchange(stopped_, std::nullopt);
  if (stopped == key) return std::nullopt;
  if (active_) active_->abort->abort();
  active_ = Active{++last_id_, key, std::move(abort)};
  return last_id_;
}

void Turns::finish(std::uint64_t id) {
  const std::lock_guard hold(mutex_);
  // A turn already replaced finds a newer id here and must not clear it.
  if (active_ && active_->id == id) active_.reset();
}

void Turns::stop(const std::string& key) {
  const std::lock_guard hold(mutex_);
  if (active_ && active_->key == key) {
    active_->abort->abort();
    active_.reset();
    return;
  }
  stopped_ = key;
}

}  // namespace orlume::native::assistant
