#include "server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <chrono>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/protocol/frame.hpp"

namespace orlume::stand_in {
namespace {

using boost::asio::awaitable;
using Socket = boost::asio::local::stream_protocol::socket;

constexpr std::chrono::milliseconds SLOW_FIRST_REPLY{2500};

awaitable<void> pause(Socket& socket, std::chrono::milliseconds duration) {
  boost::asio::steady_timer timer(socket.get_executor(), duration);
  co_await timer.async_wait(async::use_tuple);
}

// Holds the connection open, silent, until the application closes it.
awaitable<void> until_closed(Socket& socket) {
  char byte = 0;
  for (;;) {
    auto [code, n] = co_await socket.async_read_some(boost::asio::buffer(&byte, 1), async::use_tuple);
    if (code) co_return;
  }
}

// The request as one compact JSON line, whatever its kind.
void log_request(const Daemon& daemon, std::string_view body) {
  if (!daemon.request_log) return;
  auto value = json::parse(body);
  if (!value) return;
  if (auto line = json::write(*value)) daemon.request_log->write(*line);
}

awaitable<bool> send(Socket& socket, const protocol::Response& reply, Scenario scenario) {
  const std::string bytes = frame_bytes(reply, scenario);
  auto [code, n] = co_await boost::asio::async_write(socket, boost::asio::buffer(bytes), async::use_tuple);
  co_return !code;
}

awaitable<void> session(Socket socket, const Daemon& daemon) {
  auto body = co_await protocol::read_frame(socket, protocol::IMAGE_UPLOAD_REQUEST_LIMIT);
  if (!body) {
    daemon.helper_log.write("request unreadable: " + describe(body.error()));
    co_return;
  }
  log_request(daemon, *body);
  if (daemon.scenario != Scenario::NeverAnswer) {
    const Answer answer = answer_to(*body, daemon.data, daemon.self, daemon.scenario);
    if (daemon.scenario == Scenario::SlowFirstReply) co_await pause(socket, SLOW_FIRST_REPLY);
    for (std::size_t i = 0; i < answer.replies.size(); ++i) {
      if (i > 0) co_await pause(socket, std::chrono::milliseconds(answer.push_interval_ms));
      if (!co_await send(socket, answer.replies[i], daemon.scenario)) co_return;
    }
  }
  co_await until_closed(socket);
}

}  // namespace

awaitable<void> serve(boost::asio::local::stream_protocol::acceptor& acceptor, const Daemon& daemon) {
  for (;;) {
    auto [code, socket] = co_await acceptor.async_accept(async::use_tuple);
    if (code == boost::asio::error::operation_aborted || !acceptor.is_open()) co_return;
    if (code) {
      daemon.helper_log.write("accept failed: " + code.message());
      continue;
    }
    boost::asio::co_spawn(acceptor.get_executor(), session(std::move(socket), daemon), boost::asio::detached);
  }
}

}  // namespace orlume::stand_in
