#pragma once
// The one HTTP client, over libcurl: a request, its response, and every failure as an IoError.
// Blocking: run it on a thread of its own or the runtime's blocking pool, never on a worker.
//
//   auto client = ORLUME_TRY(http::Client::create());
//   auto response = ORLUME_TRY(http::successful(client.send({.url = address, .max_body_bytes = 1 << 20})));

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orlume/core/io_error.hpp"

namespace orlume::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

enum class Method { get, post };

enum class Redirects {
  refuse,        // a redirect is the response
  follow_https,  // up to five, each to an https address
};

struct Request {
  Method method = Method::get;
  std::string url{};
  Headers headers{};
  // Sent with a POST; a POST never waits for "100 Continue".
  std::string body{};
  // None when empty.
  std::string user_agent{};
  // For the whole exchange; none: no limit.
  std::optional<std::chrono::milliseconds> timeout{};
  Redirects redirects = Redirects::refuse;
  // A successful response's body is kept up to this many bytes, and a longer one fails
  // (FileTooLarge), before any of it is read when its length is announced. None: read and dropped.
  std::optional<std::uint64_t> max_body_bytes{};
};

struct Response {
  long status = 0;
  std::string body{};  // of a 2xx response, with max_body_bytes
};

// Runs for each chunk of a kept body, before the chunk is kept: its length and the announced size
// (Content-Length, when it reads as a size).
using ChunkHook = std::function<void(std::size_t chunk, std::optional<std::uint64_t> total)>;

class Client {
 public:
  [[nodiscard]] static IoResult<Client> create();
  ~Client();
  Client(Client&&) noexcept;
  Client& operator=(Client&&) noexcept;

  // The response, whatever its status (the body of one outside 2xx is never read), or why none came:
  // the transfer's failure, or a body longer than allowed. One request at a time per client;
  // connections are kept for the next.
  [[nodiscard]] IoResult<Response> send(const Request& request, const ChunkHook& on_chunk = {});

 private:
  struct Handle;
  explicit Client(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

[[nodiscard]] inline bool is_success(long status) {
  return status >= 200 && status <= 299;
}

// What a status outside 2xx stands for: NotFound (404, 410), PermissionDenied (401, 403),
// TimedOut (408, 504), InvalidInput (other 4xx), Other (the rest), with the text
// "the server answered with HTTP status N".
[[nodiscard]] IoError status_failure(long status);

// The response when its status is 2xx, else the failure its status stands for.
[[nodiscard]] IoResult<Response> successful(IoResult<Response> outcome);

// Header names compare without regard to case.
[[nodiscard]] bool same_header_name(std::string_view a, std::string_view b);

// The value of a Content-Length header as a size: unsigned decimal digits only.
[[nodiscard]] std::optional<std::uint64_t> content_length(std::string_view value);

}  // namespace orlume::http
