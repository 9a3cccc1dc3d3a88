#pragma once
// The handle of a running event pump. Aborting it ends the pump and its readers where they stand:
// the pump sends nothing more and resets nothing. Dropping the handle detaches the pump.

#include <memory>
#include <mutex>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/bounded_queue.hpp"

namespace orlume::native {

// Shared by the pump, its readers and the handle.
class PumpControl {
 public:
  PumpControl() : stop_(1) {}

  // Stops the pump unless it has already begun its end steps.
  void abort();
  // The pump's claim on its end steps; false once it was aborted.
  [[nodiscard]] bool begin_ending();
  // Ends every wait on stopped(): the readers give up their streams.
  void stop_readers() { stop_.close(); }
  [[nodiscard]] bool aborted() const;
  // Completes once the pump is aborted or has ended.
  async::awaitable<void> stopped();

 private:
  mutable std::mutex mutex_;
  bool aborted_ = false;
  bool ending_ = false;
  async::BoundedQueue<int> stop_;
};

class PumpHandle {
 public:
  explicit PumpHandle(std::shared_ptr<PumpControl> control) : control_(std::move(control)) {}
  void abort() const { control_->abort(); }

 private:
  std::shared_ptr<PumpControl> control_;
};

}  // namespace orlume::native
