#include "orlume/client/request.hpp"

#include <string>
#include <utility>

#include "orlume/client/connect.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"
#include "time_limit.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;

// Connect, write, read; the stream is closed when this frame ends, on success or failure alike,
// so a second frame from the daemon is never read.
awaitable<IoResult<protocol::Response>> exchange(std::filesystem::path directory, protocol::Command command) {
  auto connecting = connect(std::move(directory));
  auto stream = co_await std::move(connecting);
  if (!stream) co_return fail(std::move(stream).error());
  // A named request: GCC 12 mishandles temporaries that live across a co_await.
  const protocol::Request request = protocol::make_request(std::move(command));
  auto written = co_await protocol::write_request(*stream, request);
  if (!written) co_return fail(std::move(written).error());
  co_return co_await read_response(*stream);
}

}  // namespace

std::chrono::seconds deadline(const protocol::Command& command) {
  return protocol::deadline(command);
}

awaitable<IoResult<protocol::Response>> read_response(Stream& stream) {
  auto response =
      co_await protocol::read_frame_bounded<protocol::Response>(stream, protocol::MAX_RESPONSE_FRAME);
  if (!response) co_return response;
  if (protocol::version_of(*response) != protocol::VERSION) {
    co_return fail(io_error(IoErrorKind::InvalidData, std::string(protocol::VERSION_INCOMPATIBLE)));
  }
  co_return response;
}

awaitable<IoResult<protocol::Response>> request(std::filesystem::path directory, protocol::Command command) {
  const auto limit = client::deadline(command);
  auto operation = exchange(std::move(directory), std::move(command));
  co_return co_await detail::within(limit, std::move(operation));
}

}  // namespace orlume::client
