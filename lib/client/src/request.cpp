#include "orlume/client/request.hpp"

#include <string>
#include <utility>

#include "connect_stream.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/errors.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"
#include "time_limit.hpp"
#include "write_request.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;

// A reply frame's body as a Response of this protocol version.
IoResult<protocol::Response> reply_of(std::string_view body) {
  auto response = protocol::BodyReader<protocol::Response>::read(body);
  if (!response) return fail(io_error(IoErrorKind::InvalidData, std::string(protocol::MESSAGE_INVALID)));
  if (protocol::version_of(*response) != protocol::VERSION)
    return fail(io_error(IoErrorKind::InvalidData, std::string(protocol::VERSION_INCOMPATIBLE)));
  return std::move(*response);
}

// Connect, write, read; the stream is closed by within() once this ends, on success or failure
// alike, so a second frame from the daemon is never read.
awaitable<IoResult<protocol::Response>> exchange(Stream& stream, detail::TimeLimit& limit,
                                                 std::filesystem::path directory, protocol::Command command) {
  const auto frame = RequestFrame::encode(protocol::make_request(std::move(command)));
  auto connecting = connect_stream(stream, limit, directory);
  if (auto connected = co_await std::move(connecting); !connected) co_return fail(std::move(connected).error());
  if (!frame) co_return fail(frame.error());
  auto writing = write_frame(stream, *frame);
  if (auto written = co_await std::move(writing); !written) co_return fail(std::move(written).error());
  // The reply cannot be there yet: waiting for it first spares a read that would find nothing.
  auto [code] = co_await stream.async_wait(Stream::wait_read, async::use_tuple);
  if (code) co_return fail(async::to_io_error(code));
  auto reading = protocol::read_frame(stream, protocol::MAX_RESPONSE_FRAME);
  auto body = co_await std::move(reading);
  if (!body) co_return fail(std::move(body).error());
  // Closed before the reply is read, so the daemon is done with the connection meanwhile.
  boost::system::error_code ignored;
  stream.close(ignored);
  co_return reply_of(*body);
}


}  // namespace

std::chrono::seconds deadline(const protocol::Command& command) {
  return protocol::deadline(command);
}

awaitable<IoResult<protocol::Response>> read_response(Stream& stream) {
  auto body = co_await protocol::read_frame(stream, protocol::MAX_RESPONSE_FRAME);
  if (!body) co_return fail(std::move(body).error());
  co_return reply_of(*body);
}

awaitable<IoResult<protocol::Response>> request(std::filesystem::path directory, protocol::Command command) {
  const auto limit = client::deadline(command);
  co_return co_await detail::within(limit, &exchange, std::move(directory), std::move(command));
}

}  // namespace orlume::client
