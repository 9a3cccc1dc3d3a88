/*
 * Runs one Asio context on several worker threads, beside a separate pool for blocking work.
 */
#include "orlume/core/async/runtime.hpp"

#include <algorithm>

namespace orlume::async {

Runtime::Runtime(std::size_t workers, std::size_t blocking_threads)
    : context_(static_cast<int>(std::max<std::size_t>(workers, 1))),
      blocking_(std::max<std::size_t>(blocking_threads, 1)),
      worker_count_(std::max<std::size_t>(workers, 1)) {}

Runtime::~Runtime() {
  stop();
  join();
}

void Runtime::start() {
  // A second start does nothing, and neither does a start after stop().
  if (!workers_.empty() || context_.stopped()) return;
  // Without this work guard, run() would return as soon as the context had nothing to do.
  keep_running_.emplace(context_.get_executor());
  for (std::size_t i = 0; i < worker_count_; ++i) {
    workers_.emplace_back([this] { context_.run(); });
  }
}

void Runtime::stop() {
  keep_running_.reset();
  context_.stop();
  blocking_.stop();
}

void Runtime::join() {
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  blocking_.join();
  // Follows the joins, so no worker is still inside run().
  if (context_.stopped()) context_.abandon_pending();
}

}  // namespace orlume::async
