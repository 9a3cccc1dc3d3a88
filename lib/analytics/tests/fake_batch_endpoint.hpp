#pragma once
// A batch endpoint on 127.0.0.1 for the sender tests, on the kit's loopback HTTP server: records
// every request and answers with the scripted statuses (then 200). The server stops with the object.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "orlume/testing/loopback_http.hpp"

namespace orlume::analytics::testing {

using Received = orlume::testing::HttpRequest;

class FakeBatchEndpoint {
 public:
  // Listens on `port`, or on a free one when 0.
  explicit FakeBatchEndpoint(std::vector<int> statuses = {}, std::uint16_t port = 0)
      : statuses_(statuses.begin(), statuses.end()),
        server_([this](const Received& request) { return answer(request); }, port) {
    if (server_.port() == 0) throw std::runtime_error("fake endpoint cannot listen");
  }

  std::uint16_t port() const { return server_.port(); }
  std::string host() const { return server_.url(""); }

  // Called with each request as it arrives, before it is answered.
  void on_request(std::function<void(const Received&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
  }

  // Waits until `count` requests have arrived; a guard against a hung test, not a time check.
  std::vector<Received> wait_for(std::size_t count) { return server_.wait_for(count); }
  std::vector<Received> received() { return server_.requests(); }

  // A port that nothing listens on (it was free a moment ago).
  static std::uint16_t unused_port() { return orlume::testing::LoopbackHttpServer::unused_port(); }

 private:
  orlume::testing::HttpReply answer(const Received& request) {
    int status = 200;
    std::function<void(const Received&)> hook;
    {
      std::lock_guard lock(mutex_);
      if (!statuses_.empty()) {
        status = statuses_.front();
        statuses_.pop_front();
      }
      hook = hook_;
    }
    if (hook) hook(request);
    return {.status = status, .body = "{}"};
  }

  std::mutex mutex_;
  std::deque<int> statuses_;                    // guarded by mutex_
  std::function<void(const Received&)> hook_;   // guarded by mutex_
  orlume::testing::LoopbackHttpServer server_;  // last: it stops before the members its route uses
};

}  // namespace orlume::analytics::testing
