/*
 * Serves HTTP on the loopback address: one thread accepts connections and gives each a thread of
 * its own, which gathers bytes until a request is complete, asks the route for a reply, records
 * the request and answers once before closing. One mutex guards the recorded requests and the list
 * of threads. One condition variable wakes both the callers waiting for requests and the silent
 * connections waiting for shutdown. Waits for a connection or for bytes are short polls, so those
 * loops look at the stopping flag again and again.
 */
#include "orlume/testing/loopback_http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

namespace orlume::testing {
namespace {

constexpr int kPollMs = 20;

// Listens on `port` (0: one the system picks) and sets it to the port taken.
int loopback_listener(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int reuse = 1;
  if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t size = sizeof(address);
  // With port 0 the number exists only after bind, so getsockname reads it back.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  // A hang-up or socket error counts as readable too, so the accept or recv that follows gets to
  // report it.
  return ::poll(&ready, 1, kPollMs) > 0;
}

std::string lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The request at the front of `buffer` once all of it has arrived.
std::optional<HttpRequest> complete_request(const std::string& buffer) {
  const std::size_t head_end = buffer.find("\r\n\r\n");
  if (head_end == std::string::npos) return std::nullopt;
  HttpRequest request;
  std::size_t line_end = buffer.find("\r\n");
  const std::string first = buffer.substr(0, line_end);
  request.request_line = first;
  request.method = first.substr(0, first.find(' '));
  // The target lies between the first and the last space: in "GET /a?b=1 HTTP/1.1" these are at 3
  // and 10, which gives 6 characters from 4 on.
  request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
  // The line break of the last header is also the start of the blank-line marker, so line_end
  // meets head_end exactly there. A request without headers starts with the two equal and skips
  // the loop.
  while (line_end < head_end) {
    const std::size_t start = line_end + 2;
    line_end = buffer.find("\r\n", start);
    const std::string line = buffer.substr(start, line_end - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    // Names are stored in lower case for the lookup below, and a repeated header keeps its last
    // value.
    request.headers[lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
  }
  const auto length = request.headers.find("content-length");
  const std::size_t body_size = length == request.headers.end() ? 0 : std::stoul(length->second);
  // With head_end at 40 and a length of 5, 49 bytes must be there: head, four marker bytes, body.
  if (buffer.size() < head_end + 4 + body_size) return std::nullopt;
  request.body = buffer.substr(head_end + 4, body_size);
  return request;
}

std::string reply_bytes(const HttpReply& reply) {
  std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " Loopback\r\nConnection: close\r\n";
  for (const auto& [name, value] : reply.headers) bytes += name + ": " + value + "\r\n";
  // Without a length, the client learns the end of the body from the closing connection.
  if (reply.announce_length) bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  return bytes + "\r\n" + reply.body;
}

void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a client that has gone into an error; SIGPIPE would end the
    // whole test.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(HttpRoute route, std::uint16_t port)
    : route_(std::move(route)), port_(port) {
  listener_ = loopback_listener(port_);
  if (listener_ < 0) port_ = 0;
  if (listener_ >= 0) acceptor_ = std::thread([this] { accept_connections(); });
}

// The acceptor is joined first, so no connection thread can be added afterwards. The flag is set
// under the mutex, so a silent connection cannot miss the wake-up between its check and its wait.
LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but joined without it, because a connection thread may still need
    // the mutex to finish.
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<HttpRequest> LoopbackHttpServer::requests() {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<HttpRequest> LoopbackHttpServer::wait_for(std::size_t count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // Running out of time is no error: the caller gets whatever has arrived and checks the count.
  changed_.wait_for(lock, limit, [&] { return received_.size() >= count; });
  return received_;
}

std::uint16_t LoopbackHttpServer::unused_port() {
  std::uint16_t port = 0;  // any
  const int fd = loopback_listener(port);
  if (fd >= 0) ::close(fd);
  return port;
}

void LoopbackHttpServer::accept_connections() {
  while (!stopping_) {
    if (!readable(listener_)) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, connection] { serve(connection); });
  }
}

void LoopbackHttpServer::serve(int connection) {
  std::string buffer;
  std::optional<HttpRequest> request;
  char chunk[65536];
  // Each pass parses the whole buffer again from its start.
  while (!stopping_ && !(request = complete_request(buffer))) {
    if (!readable(connection)) continue;
    const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
  if (request) {
    // The route runs outside the lock on the connection's thread, so calls for several connections
    // can overlap.
    const HttpReply reply = route_(*request);
    {
      std::lock_guard lock(mutex_);
      // Recorded before the reply goes out, so a client that has its reply also finds its request
      // in the list.
      received_.push_back(std::move(*request));
    }
    changed_.notify_all();
    if (reply.silent) {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_.load(); });
    } else {
      send_all(connection, reply_bytes(reply));
    }
  }
  ::close(connection);
}

}  // namespace orlume::testing
