#pragma once
// Stream layers for framing tests: real sockets underneath, with writes and reads cut short.

#include <boost/asio/buffer.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <cstddef>
#include <utility>

namespace orlume::testing {

using Socket = boost::asio::local::stream_protocol::socket;

// Takes at most `piece` bytes per read or write; a piece of 0 takes nothing at all.
class PieceStream {
 public:
  using executor_type = Socket::executor_type;

  PieceStream(Socket& inner, std::size_t piece) : inner_(inner), piece_(piece) {}
  executor_type get_executor() { return inner_.get_executor(); }

  // At most `piece` bytes of the first non-empty buffer of the sequence.
  template <typename Buffers, typename Token>
  auto async_write_some(const Buffers& buffers, Token&& token) {
    boost::asio::const_buffer first;
    for (auto it = boost::asio::buffer_sequence_begin(buffers);
         it != boost::asio::buffer_sequence_end(buffers); ++it) {
      first = *it;
      if (first.size() != 0) break;
    }
    return inner_.async_write_some(boost::asio::buffer(first, piece_), std::forward<Token>(token));
  }
  template <typename Buffer, typename Token>
  auto async_read_some(const Buffer& buffer, Token&& token) {
    return inner_.async_read_some(boost::asio::buffer(buffer, piece_), std::forward<Token>(token));
  }

 private:
  Socket& inner_;
  std::size_t piece_;
};

}  // namespace orlume::testing
