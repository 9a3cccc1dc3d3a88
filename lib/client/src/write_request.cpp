#include "write_request.hpp"

#include <array>
#include <boost/asio/write.hpp>
#include <utility>

#include "connect_stream.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/errors.hpp"

namespace orlume::client {

RequestFrame::RequestFrame(std::string body)
    : header_(protocol::encode_length(static_cast<std::uint32_t>(body.size()))), body_(std::move(body)) {}

IoResult<RequestFrame> RequestFrame::encode(const protocol::Request& request) {
  auto body = protocol::BodyWriter<protocol::Request>::write(request);
  if (!body) return fail(io_error(IoErrorKind::Other, std::move(body).error().text));
  RequestFrame frame(std::move(*body));
  ORLUME_TRY(protocol::check_body_length(frame.body_.size(), protocol::request_limit(request.command)));
  return frame;
}

boost::asio::awaitable<IoResult<void>> write_frame(Stream& stream, const RequestFrame& frame) {
  const std::array parts{boost::asio::buffer(frame.header()), boost::asio::buffer(frame.body())};
  auto [code, written] = co_await boost::asio::async_write(stream, parts, async::use_tuple);
  if (code) co_return fail(async::to_io_error(code));
  co_return IoResult<void>{};
}

boost::asio::awaitable<IoResult<void>> connect_and_write(Stream& stream, detail::TimeLimit& limit,
                                                         const std::filesystem::path& directory,
                                                         protocol::Command command) {
  const auto frame = RequestFrame::encode(protocol::make_request(std::move(command)));
  auto connecting = connect_stream(stream, limit, directory);
  if (auto connected = co_await std::move(connecting); !connected) co_return connected;
  if (!frame) co_return fail(frame.error());
  co_return co_await write_frame(stream, *frame);
}

}  // namespace orlume::client
