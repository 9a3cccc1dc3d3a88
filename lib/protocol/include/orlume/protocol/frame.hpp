#pragma once
// The control frame, both directions: a 4-byte big-endian body length, then the body, one compact
// JSON value. Works on any Asio stream; the control client uses Unix-domain stream sockets.

#include <algorithm>
#include <array>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "orlume/core/async/errors.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/protocol/limits.hpp"
#include "orlume/protocol/read_response.hpp"
#include "orlume/protocol/request.hpp"

namespace orlume::protocol {

inline constexpr std::string_view FRAME_SIZE_INVALID = "invalid desktop frame size";
inline constexpr std::string_view MESSAGE_INVALID = "invalid desktop message";
inline constexpr std::string_view MESSAGE_TOO_LARGE = "desktop message too large";
inline constexpr std::string_view VERSION_INCOMPATIBLE = "incompatible desktop control version";

using FrameHeader = std::array<unsigned char, 4>;

[[nodiscard]] FrameHeader encode_length(std::uint32_t length);
[[nodiscard]] std::uint32_t decode_length(const FrameHeader& header);
// Accepted lengths are 1 to `limit` inclusive; anything else is InvalidData "invalid desktop frame size".
[[nodiscard]] IoResult<void> check_frame_length(std::uint32_t length, std::size_t limit);
// The body of a frame, refused with Other "desktop message too large" when longer than `limit`.
[[nodiscard]] IoResult<void> check_body_length(std::size_t length, std::size_t limit);
// Overwrites a buffer that may have held a secret before it is released.
void wipe(std::string& buffer) noexcept;

namespace detail {

// Hands the stream every byte of `head` then `body`, gathered: one system call when the socket
// takes them at once, so the peer never wakes for a header alone. A write that takes none is
// WriteZero.
template <typename Stream>
boost::asio::awaitable<IoResult<void>> write_all(Stream& stream, std::span<const unsigned char> head,
                                                 std::span<const unsigned char> body) {
  const std::size_t total = head.size() + body.size();
  std::size_t written = 0;
  while (written < total) {
    const std::size_t from_head = std::min(written, head.size());
    const std::size_t from_body = written - from_head;
    const std::array<boost::asio::const_buffer, 2> parts{
        boost::asio::buffer(head.data() + from_head, head.size() - from_head),
        boost::asio::buffer(body.data() + from_body, body.size() - from_body)};
    auto [code, taken] =
        co_await stream.async_write_some(parts, boost::asio::as_tuple(boost::asio::use_awaitable));
    if (code) co_return fail(async::to_io_error(code));
    if (taken == 0) co_return fail(IoError{IoErrorKind::WriteZero, std::nullopt});
    written += taken;
  }
  co_return IoResult<void>{};
}

// Fills the buffer from the stream; end of stream before it is full is UnexpectedEof with `eof_text`.
template <typename Stream>
boost::asio::awaitable<IoResult<void>> read_all(Stream& stream, unsigned char* data, std::size_t size,
                                                std::optional<std::string> eof_text) {
  std::size_t filled = 0;
  while (filled < size) {
    auto [code, taken] = co_await stream.async_read_some(boost::asio::buffer(data + filled, size - filled),
                                                         boost::asio::as_tuple(boost::asio::use_awaitable));
    filled += taken;
    if (filled == size) break;
    if (code == boost::asio::error::eof || (!code && taken == 0)) {
      co_return fail(IoError{IoErrorKind::UnexpectedEof, std::move(eof_text)});
    }
    if (code) co_return fail(async::to_io_error(code));
  }
  co_return IoResult<void>{};
}

inline constexpr std::string_view BODY_EOF_TEXT = "failed to fill whole buffer";

}  // namespace detail

// Exactly `count` bytes from the stream, in as many reads as it needs.
template <typename Stream>
boost::asio::awaitable<IoResult<std::string>> read_bytes(Stream& stream, std::size_t count) {
  std::string bytes(count, '\0');
  // Arguments of class type are bound before co_await: GCC 12 mishandles such temporaries.
  std::optional<std::string> eof_text(detail::BODY_EOF_TEXT);
  auto filling =
      detail::read_all(stream, reinterpret_cast<unsigned char*>(bytes.data()), count, std::move(eof_text));
  auto filled = co_await std::move(filling);
  if (!filled) co_return fail(std::move(filled).error());
  co_return bytes;
}

// Writes an already encoded body as one frame, unless it is longer than `limit`: then nothing is sent.
template <typename Stream>
boost::asio::awaitable<IoResult<void>> write_frame(Stream& stream, std::string_view body, std::size_t limit) {
  if (auto fits = check_body_length(body.size(), limit); !fits) co_return fail(std::move(fits).error());
  const FrameHeader header = encode_length(static_cast<std::uint32_t>(body.size()));
  const std::span bytes(reinterpret_cast<const unsigned char*>(body.data()), body.size());
  auto writing = detail::write_all(stream, header, bytes);
  co_return co_await std::move(writing);
}

// Reads one frame's body; the length is judged before any body byte is read or allocated.
template <typename Stream>
boost::asio::awaitable<IoResult<std::string>> read_frame(Stream& stream, std::size_t limit) {
  FrameHeader header{};
  auto reading = detail::read_all(stream, header.data(), header.size(), std::nullopt);
  auto head = co_await std::move(reading);
  if (!head) co_return fail(std::move(head).error());
  const std::uint32_t length = decode_length(header);
  if (auto fits = check_frame_length(length, limit); !fits) co_return fail(std::move(fits).error());
  co_return co_await read_bytes(stream, length);
}

// How a record becomes a frame body: its compact JSON.
template <typename T>
struct BodyWriter {
  static Result<std::string, json::WriteError> write(const T& record) { return json::write(record); }
};

template <>
struct BodyWriter<Request> {
  static Result<std::string, json::WriteError> write(const Request& request) {
    std::string body;
    // Room for the largest body its kind may send (image uploads aside), so a body carrying a secret
    // is never copied into a larger buffer and left behind unwiped.
    body.reserve(std::min<std::size_t>(request_limit(request.command), 64 * 1024) + 1);
    if (auto written = write_request_body(body, request); !written) {
      wipe(body);
      return fail(std::move(written).error());
    }
    return body;
  }
};

// Writes the record's compact JSON as one frame unless the body is longer than `limit`: then
// nothing is sent. The body buffer is wiped once sent, since a request may carry a secret.
template <typename Stream, typename Record>
boost::asio::awaitable<IoResult<void>> write_bounded(Stream& stream, const Record& record,
                                                     std::size_t limit) {
  auto body = BodyWriter<Record>::write(record);
  if (!body) co_return fail(io_error(IoErrorKind::Other, std::move(body).error().text));
  auto sent = co_await write_frame(stream, *body, limit);
  wipe(*body);
  co_return sent;
}

// Writes the request as one frame within the limit of its command's kind.
template <typename Stream>
boost::asio::awaitable<IoResult<void>> write_request(Stream& stream, const Request& request) {
  return write_bounded(stream, request, request_limit(request.command));
}

// How a frame body becomes a record of type T; any reading failure is reported by the caller as
// "invalid desktop message" and its reason dropped.
template <typename T>
struct BodyReader {
  static std::optional<T> read(std::string_view body) {
    auto record = json::read_text<T>(body);
    if (!record) return std::nullopt;
    return std::move(*record);
  }
};

template <>
struct BodyReader<Response> {
  static std::optional<Response> read(std::string_view body) {
    auto response = read_response_body(body);
    if (!response) return std::nullopt;
    return std::move(*response);
  }
};

// Reads one frame of at most `limit` bytes and parses its body as a T.
template <typename T, typename Stream>
boost::asio::awaitable<IoResult<T>> read_frame_bounded(Stream& stream, std::size_t limit) {
  auto body = co_await read_frame(stream, limit);
  if (!body) co_return fail(std::move(body).error());
  auto record = BodyReader<T>::read(*body);
  if (!record) co_return fail(io_error(IoErrorKind::InvalidData, std::string(MESSAGE_INVALID)));
  co_return std::move(*record);
}

}  // namespace orlume::protocol
