#include "orlume/client/subscribe.hpp"

#include <utility>

#include "orlume/client/connect.hpp"
#include "orlume/client/request.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/limits.hpp"
#include "time_limit.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;

awaitable<IoResult<Stream>> connect_and_send(std::filesystem::path directory, protocol::Command command) {
  auto connecting = connect(std::move(directory));
  auto stream = co_await std::move(connecting);
  if (!stream) co_return stream;
  // A named request: GCC 12 mishandles temporaries that live across a co_await.
  const protocol::Request request = protocol::make_request(std::move(command));
  auto written = co_await protocol::write_request(*stream, request);
  if (!written) co_return fail(std::move(written).error());
  co_return stream;
}

awaitable<IoResult<Subscription>> connect_send_and_read(std::filesystem::path directory,
                                                        protocol::Command command) {
  auto sending = connect_and_send(std::move(directory), std::move(command));
  auto stream = co_await std::move(sending);
  if (!stream) co_return fail(std::move(stream).error());
  auto first = co_await read_response(*stream);
  if (!first) co_return fail(std::move(first).error());
  co_return Subscription{std::move(*stream), std::move(*first)};
}

}  // namespace

awaitable<IoResult<Subscription>> subscribe_to(std::filesystem::path directory, protocol::Command command) {
  auto operation = connect_send_and_read(std::move(directory), std::move(command));
  co_return co_await detail::within(SUBSCRIPTION_LIMIT, std::move(operation));
}

awaitable<IoResult<Subscription>> subscribe(std::filesystem::path directory) {
  return subscribe_to(std::move(directory), protocol::Command{protocol::command::Watch{}});
}

awaitable<IoResult<Subscription>> subscribe_library(std::filesystem::path directory) {
  return subscribe_to(std::move(directory), protocol::Command{protocol::command::LibraryWatch{}});
}

awaitable<IoResult<Subscription>> subscribe_social(std::filesystem::path directory) {
  return subscribe_to(std::move(directory), protocol::Command{protocol::command::SocialWatch{}});
}

awaitable<IoResult<Stream>> open(std::filesystem::path directory, protocol::Command command) {
  auto operation = connect_and_send(std::move(directory), std::move(command));
  co_return co_await detail::within(SUBSCRIPTION_LIMIT, std::move(operation));
}

}  // namespace orlume::client
