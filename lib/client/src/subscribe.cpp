/*
 * Opens connections that outlive the call that made them. Connecting, writing and, for
 * subscriptions, reading the first reply run inside within(); the stream is then moved out to the
 * caller. SUBSCRIPTION_LIMIT bounds this opening only: later reads on the stream are not timed by
 * it.
 */
#include "orlume/client/subscribe.hpp"

#include <utility>

#include "orlume/client/request.hpp"
#include "time_limit.hpp"
#include "write_request.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;

awaitable<IoResult<Stream>> connect_and_send(Stream& stream, detail::TimeLimit& limit,
                                             std::filesystem::path directory, protocol::Command command) {
  auto sending = connect_and_write(stream, limit, directory, std::move(command));
  if (auto sent = co_await std::move(sending); !sent) co_return fail(std::move(sent).error());
  // The limit still watches the descriptor by number after this move. The number stays valid
  // because the result owns the open stream until within() has called stop().
  co_return std::move(stream);
}

awaitable<IoResult<Subscription>> connect_send_and_read(Stream& stream, detail::TimeLimit& limit,
                                                        std::filesystem::path directory,
                                                        protocol::Command command) {
  auto sending = connect_and_write(stream, limit, directory, std::move(command));
  if (auto sent = co_await std::move(sending); !sent) co_return fail(std::move(sent).error());
  auto first = co_await read_response(stream);
  if (!first) co_return fail(std::move(first).error());
  // A reply that reads well counts as success whatever its state, Rejected included, so the caller
  // has to look at it.
  co_return Subscription{std::move(stream), std::move(*first)};
}

}  // namespace

awaitable<IoResult<Subscription>> subscribe_to(std::filesystem::path directory, protocol::Command command) {
  return detail::within(SUBSCRIPTION_LIMIT, &connect_send_and_read, std::move(directory), std::move(command));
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

// Waits for no reply: a refusal by the daemon shows only when the caller reads from the stream.
awaitable<IoResult<Stream>> open(std::filesystem::path directory, protocol::Command command) {
  return detail::within(SUBSCRIPTION_LIMIT, &connect_and_send, std::move(directory), std::move(command));
}

}  // namespace orlume::client
