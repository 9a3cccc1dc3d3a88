#pragma once
// A batch endpoint on 127.0.0.1 for the sender tests: records every request and answers with the
// scripted statuses (then 200). The port is chosen at run time; the server stops with the object.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orlume::analytics::testing {

struct Received {
  std::string request_line;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class FakeBatchEndpoint {
 public:
  // Listens on `port`, or on a free one when 0.
  explicit FakeBatchEndpoint(std::vector<int> statuses = {}, std::uint16_t port = 0)
      : statuses_(statuses.begin(), statuses.end()) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
      ::close(listener_);
      throw std::runtime_error("fake endpoint cannot listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeBatchEndpoint() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
  }

  std::uint16_t port() const { return port_; }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Called with each request as it arrives, before it is answered.
  void on_request(std::function<void(const Received&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
  }

  // Waits until `count` requests have arrived; a guard against a hung test, not a time check.
  std::vector<Received> wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return received_.size() >= count; });
    return received_;
  }
  std::vector<Received> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

  // A port that nothing listens on (it was free a moment ago).
  static std::uint16_t unused_port() {
    FakeBatchEndpoint probe;
    return probe.port();
  }

 private:
  void serve() {
    while (!stopping_) {
      pollfd ready{listener_, POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      answer(connection);
      ::close(connection);
    }
  }

  void answer(int connection) {
    std::string data;
    char chunk[4096];
    std::size_t header_end = std::string::npos;
    std::size_t wanted = 0;
    for (;;) {
      if (header_end == std::string::npos && (header_end = data.find("\r\n\r\n")) != std::string::npos) {
        wanted = header_end + 4 + content_length(data.substr(0, header_end));
      }
      if (header_end != std::string::npos && data.size() >= wanted) break;
      const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
      if (got <= 0) return;
      data.append(chunk, static_cast<std::size_t>(got));
    }
    Received request = parse(data.substr(0, header_end));
    request.body = data.substr(header_end + 4, wanted - header_end - 4);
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
    {
      std::lock_guard lock(mutex_);
      received_.push_back(std::move(request));
    }
    arrived_.notify_all();
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    (void)::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  static std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  }

  static Received parse(const std::string& head) {
    Received request;
    std::size_t start = 0;
    bool first = true;
    while (start < head.size()) {
      std::size_t end = head.find("\r\n", start);
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(start, end - start);
      if (first) {
        request.request_line = line;
        first = false;
      } else if (auto colon = line.find(':'); colon != std::string::npos) {
        std::size_t value = line.find_first_not_of(' ', colon + 1);
        request.headers[lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
      }
      start = end + 2;
    }
    return request;
  }

  static std::size_t content_length(const std::string& head) {
    auto headers = parse(head).headers;
    auto found = headers.find("content-length");
    return found == headers.end() ? 0 : std::stoul(found->second);
  }

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<int> statuses_;
  std::vector<Received> received_;
  std::function<void(const Received&)> hook_;
};

}  // namespace orlume::analytics::testing
