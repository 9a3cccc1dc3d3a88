#pragma once
// A crash-report endpoint for tests: an HTTP/1.1 server on 127.0.0.1 at a port of its own choosing
// that records every request and answers with a fixed status. It stops when destroyed, or by
// itself after a few minutes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orlume::crash::testing {

struct Request {
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
};

class FakeEndpoint {
 public:
  explicit FakeEndpoint(int status = 200);
  ~FakeEndpoint();
  FakeEndpoint(const FakeEndpoint&) = delete;
  FakeEndpoint& operator=(const FakeEndpoint&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://KEY@127.0.0.1:PORT/7"
  std::string dsn() const;
  // Waits until at least `count` requests arrived or `limit` passed; returns what arrived.
  std::vector<Request> wait_for(std::size_t count, std::chrono::milliseconds limit);
  std::vector<Request> requests();

 private:
  void serve();
  void serve_connection(int fd);

  int status_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Request> requests_;  // guarded by mutex_
  std::thread thread_;
};

inline constexpr std::string_view kTestKey = "0123456789abcdef0123456789abcdef";

// A loopback address where nothing listens.
std::string unreachable_dsn();

}  // namespace orlume::crash::testing
