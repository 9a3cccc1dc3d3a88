#pragma once
// A real HTTP/1.1 server on 127.0.0.1 for tests, at a port the system picks: each connection carries
// one request, recorded and answered as the test's route says. It stops with the object.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace orlume::testing {

struct HttpRequest {
  std::string request_line;  // "POST /batch/ HTTP/1.1"
  std::string method;
  std::string target;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  // Without Content-Length the body ends when the connection closes.
  bool announce_length = true;
  // Holds the connection without a word until the server stops.
  bool silent = false;
};

using HttpRoute = std::function<HttpReply(const HttpRequest&)>;

class LoopbackHttpServer {
 public:
  // Listens on `port`, or on one the system picks when 0.
  explicit LoopbackHttpServer(HttpRoute route, std::uint16_t port = 0);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // 0 when the server could not listen.
  [[nodiscard]] std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  [[nodiscard]] std::string url(std::string_view path) const;
  [[nodiscard]] std::vector<HttpRequest> requests();
  // Waits until `count` requests have arrived or the limit has passed; what arrived.
  std::vector<HttpRequest> wait_for(std::size_t count,
                                    std::chrono::milliseconds limit = std::chrono::seconds(20));

  // A loopback port that nothing listens on (it was free a moment ago).
  [[nodiscard]] static std::uint16_t unused_port();

 private:
  void accept_connections();
  void serve(int connection);

  HttpRoute route_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<HttpRequest> received_;     // guarded by mutex_
  std::vector<std::thread> connections_;  // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace orlume::testing
