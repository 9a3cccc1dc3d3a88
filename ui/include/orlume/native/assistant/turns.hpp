#pragma once
// The running-turn registry of the assistant: at most one turn runs in the whole application,
// whatever the player. A new turn aborts the one before; a stop names a turn by its key and, when
// no running turn has that key, is remembered so that the next start with that key is refused.
//
// Each registration has an id of its own. A turn that ends clears only its own registration: an
// older turn with the same key (a retry replaced it) ending late leaves the retry registered, so
// the retry can still be stopped and a stop is not remembered against it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "orlume/core/async/asio.hpp"

namespace orlume::native::assistant {

// How long a whole turn may take, and connecting and sending its request within it. Tests shorten them.
struct TurnLimits {
  std::chrono::steady_clock::duration whole = std::chrono::seconds{90};
  std::chrono::steady_clock::duration open = std::chrono::seconds{2};
};

// Ends one turn task at its next point of waiting, from any thread. Lives on the task's strand.
class TurnAbort : public std::enable_shared_from_this<TurnAbort> {
 public:
  explicit TurnAbort(async::asio::strand<async::asio::any_io_executor> strand);

  [[nodiscard]] const async::asio::strand<async::asio::any_io_executor>& strand() const { return strand_; }
  void abort();
  // On the strand: returns once `limit` has passed or the turn is aborted, whichever comes first.
  async::awaitable<void> until_ended(std::chrono::steady_clock::duration limit);
  // On the strand: whether the turn has been aborted or its limit has passed.
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  async::asio::strand<async::asio::any_io_executor> strand_;
  async::asio::steady_timer timer_;
  bool ended_ = false;
};

class Turns {
 public:
  explicit Turns(TurnLimits limits = {}) : limits_(limits) {}

  [[nodiscard]] const TurnLimits& limits() const { return limits_; }

  // Under one hold of the lock: takes the remembered stop out; when it named `key`, refuses the
  // turn (none). Otherwise registers `abort` as the active turn, aborting the one before, and
  // answers the registration's id.
  std::optional<std::uint64_t> start(const std::string& key, std::shared_ptr<TurnAbort> abort);
  // Clears the active turn when it is still this registration.
  void finish(std::uint64_t id);
  // Aborts the active turn when it has this key; otherwise remembers the key.
  void stop(const std::string& key);

 private:
  struct Active {
    std::uint64_t id = 0;
    std::string key;
    std::shared_ptr<TurnAbort> abort;
  };

  const TurnLimits limits_;
  std::mutex mutex_;
  std::optional<Active> active_;
  std::optional<std::string> stopped_;
  std::uint64_t last_id_ = 0;
};

}  // namespace orlume::native::assistant
