#pragma once
// The daemon process this application started: the write end of its standard input (closing it
// asks the daemon to stop) and a flag that its waiter thread raises once the process has ended.
// Dropping a Helper closes the input; the process is neither signalled nor waited for.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/bounded_queue.hpp"

namespace orlume::native {

// One owned file descriptor, closed on destruction.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  ~OwnedFd() { reset(); }

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool is_open() const { return fd_ >= 0; }
  void reset();

 private:
  int fd_ = -1;
};

// A boolean that one writer raises once and one reader awaits. The writer going away without
// raising it ends the reader's wait too.
class ExitFlag {
 public:
  class Sender {
   public:
    explicit Sender(std::shared_ptr<async::BoundedQueue<bool>> queue) : queue_(std::move(queue)) {}
    Sender(Sender&&) noexcept = default;
    Sender& operator=(Sender&&) noexcept = default;
    ~Sender();
    // Raises the flag; callable from any thread, once.
    void set();

   private:
    std::shared_ptr<async::BoundedQueue<bool>> queue_;
  };

  enum class Outcome { raised, sender_gone, timed_out };

  ExitFlag();
  [[nodiscard]] Sender sender() const { return Sender(queue_); }
  // Waits until the flag is raised or its sender is gone, for at most `limit`.
  async::awaitable<Outcome> wait(std::chrono::steady_clock::duration limit);

 private:
  std::shared_ptr<async::BoundedQueue<bool>> queue_;
};

struct Helper {
  OwnedFd stdin_pipe;
  ExitFlag exited;
  std::uint32_t pid = 0;
};

}  // namespace orlume::native
