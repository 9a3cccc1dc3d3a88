#pragma once
// Reading one frame off a control stream with as few system calls as the frame allows. Its first
// read waits through the event loop as any read does (a reply is not there yet when it starts).
// What follows in the same frame was nearly always sent with it, so it is read at once, without
// handing the read to the event loop: that costs a turn of the loop, and a system call, each.

#include <sys/socket.h>

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/error_code.hpp>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <tuple>

#include "orlume/client/stream.hpp"

namespace orlume::client {

// Read through like the stream itself, for the time one frame is read.
class FrameReader {
 public:
  using ReadResult = std::tuple<boost::system::error_code, std::size_t>;

  explicit FrameReader(Stream& stream) : stream_(stream) {}

  // The token is that of the stream's own async_read_some; the result is the same pair.
  template <typename Token>
  boost::asio::awaitable<ReadResult> async_read_some(boost::asio::mutable_buffer buffer, Token token) {
    if (bytes_flowing_) {
      if (auto at_once = read_at_once(buffer)) co_return *at_once;
    }
    auto [code, taken] = co_await stream_.async_read_some(buffer, token);
    bytes_flowing_ = taken > 0;
    co_return ReadResult{code, taken};
  }

 private:
  // None when nothing is there yet: then the read waits after all.
  std::optional<ReadResult> read_at_once(boost::asio::mutable_buffer buffer) {
    for (;;) {
      const ssize_t taken = ::recv(stream_.native_handle(), buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (taken > 0) return ReadResult{boost::system::error_code{}, static_cast<std::size_t>(taken)};
      if (taken == 0) return ReadResult{boost::asio::error::eof, 0};
      if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
      if (errno != EINTR)
        return ReadResult{boost::system::error_code(errno, boost::system::system_category()), 0};
    }
  }

  Stream& stream_;
  bool bytes_flowing_ = false;
};

}  // namespace orlume::client
