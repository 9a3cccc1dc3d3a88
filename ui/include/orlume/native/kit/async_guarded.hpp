#pragma once
// A value behind an async lock, for state that tasks hold across their awaits.

#include <utility>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/mutex.hpp"

namespace orlume::native {

// A value that only the holder of an async lock may touch: `auto slot = co_await guarded.lock();`
// then `*slot`. Waiters are served in arrival order.
template <typename T>
class AsyncGuarded {
 public:
  class Access {
   public:
    Access(async::AsyncMutex::Guard guard, T& value) : guard_(std::move(guard)), value_(&value) {}
    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }

   private:
    async::AsyncMutex::Guard guard_;
    T* value_;
  };

  async::awaitable<Access> lock() {
    auto guard = co_await mutex_.lock();
    co_return Access(std::move(guard), value_);
  }
  [[nodiscard]] bool is_locked() const { return mutex_.is_locked(); }

 private:
  async::AsyncMutex mutex_;
  T value_{};
};

}  // namespace orlume::native
