#pragma once
// Reading one frame off a control stream with as few system calls as the frame allows. Its first
// read waits through the event loop as any read does (a reply is not there yet when it starts).
// What follows in the same frame was nearly always sent with it, so it is read at once, without
// handing the read to the event loop: that costs a turn of the loop, and a system call, each.
// Where nothing after the frame is ever wanted, the first read also takes what follows the length
// (the whole of a small frame) in the same call.

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/error_code.hpp>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>

#include "orlume/client/stream.hpp"

namespace orlume::client {

// What may happen to the bytes on the stream after the frame.
enum class AfterFrame {
  Kept,     // the stream goes on (a subscription): not one byte beyond the frame is read
  Dropped,  // the stream is closed once the frame is read: bytes beyond it may be read and dropped
};

// Read through like the stream itself, for the time one frame is read.
class FrameReader {
 public:
  using ReadResult = std::tuple<boost::system::error_code, std::size_t>;

  FrameReader(Stream& stream, AfterFrame after) : stream_(stream), after_(after) {}

  // The token is that of the stream's own async_read_some; the result is the same pair.
  template <typename Token>
  boost::asio::awaitable<ReadResult> async_read_some(boost::asio::mutable_buffer buffer, Token token) {
    if (!ahead_.empty()) co_return take_ahead(buffer);
    if (bytes_flowing_) {
      if (auto at_once = read_at_once(buffer)) co_return *at_once;
    }
    const bool read_ahead = after_ == AfterFrame::Dropped && buffer.size() < storage_.size();
    const boost::asio::mutable_buffer into = read_ahead ? boost::asio::buffer(storage_) : buffer;
    auto [code, taken] = co_await stream_.async_read_some(into, token);
    bytes_flowing_ = taken > 0;
    if (!read_ahead || taken == 0) co_return ReadResult{code, taken};
    ahead_ = std::span(storage_).first(taken);
    co_return take_ahead(buffer);
  }

 private:
  ReadResult take_ahead(boost::asio::mutable_buffer buffer) {
    const std::size_t size = std::min(buffer.size(), ahead_.size());
    std::memcpy(buffer.data(), ahead_.data(), size);
    ahead_ = ahead_.subspan(size);
    return ReadResult{boost::system::error_code{}, size};
  }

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
  const AfterFrame after_;
  bool bytes_flowing_ = false;
  std::array<unsigned char, 512> storage_{};  // read ahead of the caller; see AfterFrame::Dropped
  std::span<unsigned char> ahead_;            // what of it the caller has not taken yet
};

}  // namespace orlume::client
