#pragma once
// One HTTP client for the batch posts: libcurl, a total time-out, no redirects, the response body
// never read.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "orlume/core/io_error.hpp"

namespace orlume::analytics {

class CurlTransport {
 public:
  [[nodiscard]] static IoResult<CurlTransport> create(std::chrono::milliseconds timeout);

  // The response's status, or the transport error (time-out included). Blocks: run it off the
  // async workers.
  [[nodiscard]] IoResult<long> post_json(const std::string& url, const std::string& body);

 private:
  struct Handle;
  explicit CurlTransport(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
  std::shared_ptr<Handle> handle_;
};

}  // namespace orlume::analytics
