#pragma once
// A running checkout presenter: the sending end of its message queue and its process. Dropping the
// surface closes the queue (the writer then closes the presenter's input), kills the process and
// waits for it.

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::purchase {

// Messages waiting for a presenter's writer thread. Offers never wait: a full queue, or one whose
// writer has gone, refuses them.
class Outbox {
 public:
  static constexpr std::size_t kCapacity = 16;

  [[nodiscard]] bool offer(json::Value message);
  // The next message; none once every sending end has gone and the queue is drained.
  [[nodiscard]] std::optional<json::Value> next();
  void senders_gone();
  void writer_gone();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<json::Value> waiting_;
  bool senders_gone_ = false;
  bool writer_gone_ = false;
};

// One sending end; copies share it, and the queue closes for the writer when the last copy goes.
class Sender {
 public:
  explicit Sender(std::shared_ptr<Outbox> outbox);
  [[nodiscard]] bool offer(json::Value message) const { return end_->outbox->offer(std::move(message)); }

 private:
  struct End {
    explicit End(std::shared_ptr<Outbox> queue) : outbox(std::move(queue)) {}
    End(const End&) = delete;
    End& operator=(const End&) = delete;
    ~End() { outbox->senders_gone(); }
    std::shared_ptr<Outbox> outbox;
  };
  std::shared_ptr<End> end_;
};

class Surface {
 public:
  Surface(Sender sender, pid_t child) : sender_(std::move(sender)), child_(child) {}
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  ~Surface();

  [[nodiscard]] const std::optional<Sender>& sender() const { return sender_; }
  [[nodiscard]] pid_t child() const { return child_; }

 private:
  std::optional<Sender> sender_;
  pid_t child_ = -1;
};

// Where the presenter and its page live: the Contents folder is the parent of the folder that holds
// the running program.
struct PresenterPlace {
  std::filesystem::path executable;
  [[nodiscard]] static PresenterPlace running_program();
};

// Starts the presenter for the game process on the main thread, with its input and output piped
// and its error output discarded, and starts its writer and reader threads.
async::awaitable<IoResult<Surface>> open(platform::App app, PresenterPlace place, std::uint32_t game_pid,
                                         std::uint64_t epoch);

}  // namespace orlume::native::purchase
