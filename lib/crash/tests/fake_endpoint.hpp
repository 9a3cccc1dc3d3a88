#pragma once
// A crash-report endpoint for tests: the kit's loopback HTTP server on 127.0.0.1, recording every
// request and answering with a fixed status. It stops when destroyed.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "orlume/testing/loopback_http.hpp"

namespace orlume::crash::testing {

using Request = orlume::testing::HttpRequest;

class FakeEndpoint {
 public:
  explicit FakeEndpoint(int status = 200)
      : server_([status](const Request&) { return orlume::testing::HttpReply{.status = status}; }) {}

  std::uint16_t port() const { return server_.port(); }
  // "http://KEY@127.0.0.1:PORT/7"
  std::string dsn() const;
  // Waits until at least `count` requests arrived or `limit` passed; returns what arrived.
  std::vector<Request> wait_for(std::size_t count, std::chrono::milliseconds limit) {
    return server_.wait_for(count, limit);
  }
  std::vector<Request> requests() { return server_.requests(); }

 private:
  orlume::testing::LoopbackHttpServer server_;
};

inline constexpr std::string_view kTestKey = "0123456789abcdef0123456789abcdef";

// A loopback address where nothing listens.
std::string unreachable_dsn();

}  // namespace orlume::crash::testing
