/*
 * Sends one command to the daemon and returns its one reply. request() runs exchange() through
 * detail::within(), which supplies a fresh stream and the time limit; exchange() then connects,
 * writes and reads. read_response() shares the reading and the version check for a stream the
 * caller keeps, and sets no time limit of its own.
 */
#include "orlume/client/request.hpp"

#include <string>
#include <utility>

#include "frame_reader.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"
#include "time_limit.hpp"
#include "write_request.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;

awaitable<IoResult<protocol::Response>> read_reply(Stream& stream, AfterFrame after) {
  // The reader lives for this call only, and bytes it read ahead go with it; a stream that goes on
  // must therefore pass Kept.
  FrameReader reader(stream, after);
  auto response =
      co_await protocol::read_frame_bounded<protocol::Response>(reader, protocol::MAX_RESPONSE_FRAME);
  if (!response) co_return response;
  if (protocol::version_of(*response) != protocol::VERSION) {
    co_return fail(io_error(IoErrorKind::InvalidData, std::string(protocol::VERSION_INCOMPATIBLE)));
  }
  co_return response;
}

// Connect, write, read; the stream is closed by within() once this ends, on success or failure
// alike, so a second frame from the daemon is never handed on.
awaitable<IoResult<protocol::Response>> exchange(Stream& stream, detail::TimeLimit& limit,
                                                 std::filesystem::path directory, protocol::Command command) {
  auto sending = connect_and_write(stream, limit, directory, std::move(command));
  if (auto sent = co_await std::move(sending); !sent) co_return fail(std::move(sent).error());
  co_return co_await read_reply(stream, AfterFrame::Dropped);
}

}  // namespace

std::chrono::seconds deadline(const protocol::Command& command) {
  return protocol::deadline(command);
}

awaitable<IoResult<protocol::Response>> read_response(Stream& stream) {
  return read_reply(stream, AfterFrame::Kept);
}

awaitable<IoResult<protocol::Response>> request(std::filesystem::path directory, protocol::Command command) {
  // Read before the command is moved from; as an argument beside std::move(command) it could be
  // evaluated too late.
  const auto limit = client::deadline(command);
  return request(std::move(directory), std::move(command), limit);
}

awaitable<IoResult<protocol::Response>> request(std::filesystem::path directory, protocol::Command command,
                                                std::chrono::steady_clock::duration limit) {
  return detail::within(limit, &exchange, std::move(directory), std::move(command));
}

}  // namespace orlume::client
