#pragma once
// A request made ready to send before its connection is opened, then written in one go: the
// daemon wakes once, to find the whole request waiting, rather than once for each part or to
// wait again while the client is still writing it.

#include <boost/asio/awaitable.hpp>
#include <filesystem>
#include <string>

#include "orlume/client/stream.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/request.hpp"
#include "time_limit.hpp"

namespace orlume::client {

// One request frame: the length and the compact JSON body. The body is wiped when the frame goes,
// as a request may carry a secret.
class RequestFrame {
 public:
  // Other with the writer's text when the request cannot be written; Other "desktop message too
  // large" when the body exceeds its kind's limit.
  static IoResult<RequestFrame> encode(const protocol::Request& request);

  RequestFrame(RequestFrame&& other) noexcept = default;
  RequestFrame& operator=(RequestFrame&&) = delete;
  ~RequestFrame() { protocol::wipe(body_); }

  const protocol::FrameHeader& header() const noexcept { return header_; }
  const std::string& body() const noexcept { return body_; }
  std::size_t size() const noexcept { return header_.size() + body_.size(); }

 private:
  explicit RequestFrame(std::string body);

  protocol::FrameHeader header_;
  std::string body_;
};

// Encodes the command's request, then connect_stream(), then hands the frame's length and body to
// the socket in one write. A request that cannot be sent fails once connected, so the daemon sees a
// connection closed with nothing on it.
boost::asio::awaitable<IoResult<void>> connect_and_write(Stream& stream, detail::TimeLimit& limit,
                                                         const std::filesystem::path& directory,
                                                         protocol::Command command);

}  // namespace orlume::client
