#include "fake_endpoint.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace orlume::crash::testing {
namespace {

constexpr auto kLifetime = std::chrono::minutes(3);

int loopback_listener(std::uint16_t& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, ms) > 0;
}

std::string lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Parses one request from the front of `buffer` when it is complete.
bool take_request(std::string& buffer, Request& request) {
  const std::size_t head_end = buffer.find("\r\n\r\n");
  if (head_end == std::string::npos) return false;
  Request parsed;
  std::size_t line_end = buffer.find("\r\n");
  const std::string first = buffer.substr(0, line_end);
  parsed.method = first.substr(0, first.find(' '));
  parsed.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
  while (line_end < head_end) {
    const std::size_t start = line_end + 2;
    line_end = buffer.find("\r\n", start);
    const std::string line = buffer.substr(start, line_end - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    parsed.headers[lower(line.substr(0, colon))] = line.substr(line.find_first_not_of(' ', colon + 1));
  }
  const std::size_t length =
      parsed.headers.contains("content-length") ? std::stoul(parsed.headers["content-length"]) : 0;
  if (buffer.size() < head_end + 4 + length) return false;
  parsed.body = buffer.substr(head_end + 4, length);
  buffer.erase(0, head_end + 4 + length);
  request = std::move(parsed);
  return true;
}

}  // namespace

FakeEndpoint::FakeEndpoint(int status) : status_(status) {
  listener_ = loopback_listener(port_);
  thread_ = std::thread([this] { serve(); });
}

FakeEndpoint::~FakeEndpoint() {
  stopping_ = true;
  thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string FakeEndpoint::dsn() const {
  return "http://" + std::string(kTestKey) + "@127.0.0.1:" + std::to_string(port_) + "/7";
}

void FakeEndpoint::serve() {
  const auto end = std::chrono::steady_clock::now() + kLifetime;
  while (!stopping_ && listener_ >= 0 && std::chrono::steady_clock::now() < end) {
    if (!readable(listener_, 50)) continue;
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) serve_connection(fd);
  }
}

void FakeEndpoint::serve_connection(int fd) {
  std::string buffer;
  char chunk[65536];
  while (!stopping_) {
    if (!readable(fd, 50)) continue;
    const ssize_t n = read(fd, chunk, sizeof(chunk));
    if (n <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(n));
    Request request;
    while (take_request(buffer, request)) {
      const std::string answer = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 0\r\n\r\n";
      if (write(fd, answer.data(), answer.size()) < 0) break;
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(request));
      arrived_.notify_all();
    }
  }
  close(fd);
}

std::vector<Request> FakeEndpoint::wait_for(std::size_t count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
  return requests_;
}

std::vector<Request> FakeEndpoint::requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string unreachable_dsn() {
  std::uint16_t port = 0;
  const int fd = loopback_listener(port);
  if (fd >= 0) close(fd);
  return "http://" + std::string(kTestKey) + "@127.0.0.1:" + std::to_string(port) + "/7";
}

}  // namespace orlume::crash::testing
