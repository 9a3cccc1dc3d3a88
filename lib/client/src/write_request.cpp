/*
 * Turns a command into a length-prefixed frame, opens the connection and sends the frame.
 * connect_and_write() owns the frame for the whole send: it tries one direct sendmsg() and leaves
 * only the remainder to Asio.
 */
#include "write_request.hpp"

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <boost/asio/write.hpp>
#include <cerrno>
#include <utility>

#include "connect_stream.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/errors.hpp"

namespace orlume::client {

// header_ is declared before body_ and so is initialised first, while body still has its size.
// With the members swapped, the length would be taken from a moved-from string.
RequestFrame::RequestFrame(std::string body)
    : header_(protocol::encode_length(static_cast<std::uint32_t>(body.size()))), body_(std::move(body)) {}

IoResult<RequestFrame> RequestFrame::encode(const protocol::Request& request) {
  auto body = protocol::BodyWriter<protocol::Request>::write(request);
  if (!body) return fail(io_error(IoErrorKind::Other, std::move(body).error().text));
  RequestFrame frame(std::move(*body));
  // Checked once the frame owns the body, so the frame's destructor wipes an oversized one as
  // well.
  ORLUME_TRY(protocol::check_body_length(frame.body_.size(), protocol::request_limit(request.command)));
  return frame;
}

namespace {

// As much of the frame as the socket takes now, without waiting: nearly always all of it. The
// socket is non-blocking; none taken (a full buffer) is 0.
Result<std::size_t, boost::system::error_code> write_at_once(Stream& stream, const RequestFrame& frame) {
  std::array<iovec, 2> parts{iovec{const_cast<unsigned char*>(frame.header().data()), frame.header().size()},
                             iovec{const_cast<char*>(frame.body().data()), frame.body().size()}};
  msghdr message{};
  message.msg_iov = parts.data();
  message.msg_iovlen = parts.size();
  for (;;) {
    // MSG_NOSIGNAL makes a closed peer an EPIPE error here; the SIGPIPE raised without it ends the
    // process by default.
    const ssize_t taken = ::sendmsg(stream.native_handle(), &message, MSG_NOSIGNAL);
    if (taken >= 0) return static_cast<std::size_t>(taken);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return std::size_t{0};
    if (errno != EINTR) return fail(boost::system::error_code(errno, boost::system::system_category()));
  }
}

// What the socket did not take at once, written as room frees.
boost::asio::awaitable<IoResult<void>> write_rest(Stream& stream, const RequestFrame& frame,
                                                  std::size_t taken) {
  // With a 4-byte header, taken = 10 skips the whole header and 6 bytes of the body; taken = 2
  // leaves 2 header bytes and the body from its start.
  const std::size_t from_header = std::min(taken, frame.header().size());
  const std::array rest{boost::asio::buffer(frame.header()) + from_header,
                        boost::asio::buffer(frame.body()) + (taken - from_header)};
  auto [code, written] = co_await boost::asio::async_write(stream, rest, async::use_tuple);
  if (code) co_return fail(async::to_io_error(code));
  co_return IoResult<void>{};
}

}  // namespace

boost::asio::awaitable<IoResult<void>> connect_and_write(Stream& stream, detail::TimeLimit& limit,
                                                         const std::filesystem::path& directory,
                                                         protocol::Command command) {
  const auto frame = RequestFrame::encode(protocol::make_request(std::move(command)));
  auto connecting = connect_stream(stream, limit, directory);
  if (auto connected = co_await std::move(connecting); !connected) co_return connected;
  // Looked at only now, so when both the connection and the encoding fail, the caller gets the
  // connection's error.
  if (!frame) co_return fail(frame.error());
  // Written at once, the request needs no turn of the event loop.
  const auto taken = write_at_once(stream, *frame);
  if (!taken) co_return fail(async::to_io_error(taken.error()));
  if (*taken == frame->size()) co_return IoResult<void>{};
  // write_rest() borrows the frame by reference and its buffers point into it, so the frame has to
  // stay in this coroutine until the write ends.
  co_return co_await write_rest(stream, *frame, *taken);
}

}  // namespace orlume::client
