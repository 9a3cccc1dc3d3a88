// The control client's reply reader: the frame (4-byte big-endian length, then the body) read from
// a real Unix-domain socket, and the body's envelope with its reply kinds. Properties: the frame
// reader fails exactly where the framing says it must and otherwise agrees with the body reader;
// a reply read from a body writes back to a body that reads to the same reply.

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/connect_pair.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/write.hpp>
#include <optional>

#include "orlume/core/json/write.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

using Socket = boost::asio::local::stream_protocol::socket;

// A small limit, so that the fuzzer reaches both sides of it.
constexpr std::size_t kFrameLimit = 4096;

boost::asio::awaitable<void> read_one(Socket& socket, std::optional<IoResult<protocol::Response>>& out) {
  out.emplace(co_await protocol::read_frame_bounded<protocol::Response>(socket, kFrameLimit));
}

IoResult<protocol::Response> read_through_socket(std::string_view bytes) {
  boost::asio::io_context context;
  Socket reader(context), writer(context);
  boost::asio::local::connect_pair(reader, writer);
  boost::asio::write(writer, boost::asio::buffer(bytes.data(), bytes.size()));
  writer.shutdown(Socket::shutdown_send);
  std::optional<IoResult<protocol::Response>> result;
  boost::asio::co_spawn(context, read_one(reader, result), boost::asio::detached);
  context.run();
  require(result.has_value(), "the frame reader finishes once the peer has sent everything");
  return std::move(*result);
}

void check_round_trip(const protocol::Response& response) {
  auto body = json::write(response);
  require(body.has_value(), "a read reply can be written");
  auto again = protocol::read_response_body(*body);
  require(again.has_value(), "a written reply reads back", *body);
  require(json::to_value(*again) == json::to_value(response), "a written reply reads back the same", *body);
  require(protocol::version_of(*again) == protocol::version_of(response), "the version survives", *body);
}

void check_frame(std::string_view bytes) {
  auto read = read_through_socket(bytes);
  if (bytes.size() < 4) {
    require(!read && read.error().kind == IoErrorKind::UnexpectedEof, "a short header is end of stream");
    return;
  }
  protocol::FrameHeader header{};
  std::copy_n(bytes.begin(), 4, header.begin());
  const std::uint32_t length = protocol::decode_length(header);
  require(protocol::decode_length(protocol::encode_length(length)) == length, "lengths encode both ways");
  if (length == 0 || length > kFrameLimit) {
    require(!read && read.error().kind == IoErrorKind::InvalidData, "a bad length is invalid data");
    return;
  }
  std::string_view rest = bytes.substr(4);
  if (rest.size() < length) {
    require(!read && read.error().kind == IoErrorKind::UnexpectedEof, "a short body is end of stream");
    return;
  }
  auto direct = protocol::read_response_body(rest.substr(0, length));
  require(read.has_value() == direct.has_value(), "the frame reader agrees with the body reader");
  if (direct) check_round_trip(*direct);
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume::fuzz;
  if (size > 64 * 1024) return 0;  // stays within one socket buffer
  auto bytes = as_text(data, size);
  // The body alone too: most of the reader's paths lie past the framing.
  if (auto response = orlume::protocol::read_response_body(bytes)) check_round_trip(*response);
  check_frame(bytes);
  return 0;
}
