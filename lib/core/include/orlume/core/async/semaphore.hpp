#pragma once
// A FIFO semaphore for coroutines: N permits, acquire awaits its turn, the guard gives it back.
// Safe to use from any thread of a multi-threaded io_context.

#include <cstddef>
#include <memory>

#include "orlume/core/async/asio.hpp"

namespace orlume::async {

class Semaphore {
  struct State;

 public:
  // Holds one permit until destroyed (or released early).
  class Guard {
   public:
    Guard() noexcept = default;
    Guard(Guard&&) noexcept = default;
    Guard& operator=(Guard&& other) noexcept;
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { release(); }

    [[nodiscard]] bool owns_permit() const noexcept { return state_ != nullptr; }
    void release() noexcept;

   private:
    friend class Semaphore;
    explicit Guard(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  explicit Semaphore(std::size_t permits);
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;
  ~Semaphore();

  // Waits until a permit is free; waiters are served in the order they arrived. Like every Asio
  // operation awaited in a coroutine, a cancelled wait throws operation_aborted (a deadline race
  // catches it); it never hands out a permit it does not own.
  awaitable<Guard> acquire();
  // A permit now, or an empty guard when none is free or others are waiting.
  [[nodiscard]] Guard try_acquire();
  [[nodiscard]] std::size_t available() const;
  // How many coroutines wait for a permit.
  [[nodiscard]] std::size_t waiting() const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orlume::async
