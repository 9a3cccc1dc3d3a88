#include "orlume/native/connection/pump_handle.hpp"

namespace orlume::native {

void PumpControl::abort() {
  {
    std::lock_guard lock(mutex_);
    if (ending_) return;
    aborted_ = true;
  }
  stop_readers();
}

bool PumpControl::begin_ending() {
  std::lock_guard lock(mutex_);
  if (aborted_) return false;
  ending_ = true;
  return true;
}

bool PumpControl::aborted() const {
  std::lock_guard lock(mutex_);
  return aborted_;
}

async::awaitable<void> PumpControl::stopped() {
  // The stop queue never holds an item: its pop ends when it is closed.
  (void)co_await stop_.pop();
}

}  // namespace orlume::native
