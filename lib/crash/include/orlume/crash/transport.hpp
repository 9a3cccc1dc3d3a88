#pragma once
// Delivery: envelopes wait in a bounded queue and one thread, "crash-reports", posts them one at
// a time to the endpoint. Nothing is retried or stored: a failure is one log line. Handing an
// envelope over never waits for the network; a full queue drops the newest.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "orlume/core/io_error.hpp"
#include "orlume/crash/dsn.hpp"

namespace orlume::crash {

inline constexpr std::string_view kTransportTarget = "orlume_desktop_daemon::crash";
inline constexpr std::size_t kQueueCapacity = 32;
inline constexpr std::chrono::seconds kRequestLimit{10};
// The client name in the auth header.
inline constexpr std::string_view kClientName = "orlume-games-desktop/0.1.0";

// What the client hands envelopes to.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual void send_envelope(std::string envelope) = 0;
  // Waits until every envelope handed over is finished, at most `limit`.
  virtual bool flush(std::chrono::steady_clock::duration limit) = 0;
  // How many envelopes could not be delivered so far.
  virtual std::uint64_t failures() const { return 0; }
};

// The queue and the count of envelopes accepted and not yet finished, shared with the thread.
class EnvelopeQueue {
 public:
  // False when full or closed.
  bool offer(std::string envelope);
  // The next envelope, or nothing once closed and empty.
  std::optional<std::string> take();
  void close();
  // Counts one envelope finished and wakes flushers.
  void finished(bool delivered);
  std::uint64_t failures() const;
  // Waits until nothing is pending or the limit passes; true when nothing is pending.
  bool wait_idle(std::chrono::steady_clock::duration limit);

 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<std::string> waiting_;  // guarded by mutex_
  std::size_t pending_ = 0;          // guarded by mutex_
  std::uint64_t failures_ = 0;       // guarded by mutex_
  bool closed_ = false;              // guarded by mutex_
};

class HttpTransport final : public Transport {
 public:
  // Starts the sender thread; fails when it cannot be started.
  static IoResult<std::shared_ptr<HttpTransport>> start(Dsn dsn);
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // Queues an envelope; dropped silently when the queue is full or the thread is gone.
  void send_envelope(std::string envelope) override;
  bool flush(std::chrono::steady_clock::duration limit) override;
  std::uint64_t failures() const override { return queue_->failures(); }
  bool shutdown(std::chrono::steady_clock::duration limit) { return flush(limit); }

 private:
  explicit HttpTransport(std::shared_ptr<EnvelopeQueue> queue) : queue_(std::move(queue)) {}

  std::shared_ptr<EnvelopeQueue> queue_;
  std::thread thread_;
};

// The sender thread's body: posts each envelope until the queue closes.
void deliver(const Dsn& dsn, EnvelopeQueue& queue);

}  // namespace orlume::crash
