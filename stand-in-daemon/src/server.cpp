/*
 * Accepts connections and runs each as its own coroutine, which reads one request, logs it, routes
 * it and sends the reply. A reply that carries pushes keeps the connection for relaying them;
 * otherwise it stays open and silent until the application closes it. Scenarios change the timing
 * here, while the frame bytes are spoiled when each reply is encoded.
 */
#include "server.hpp"

#include <fcntl.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <variant>

#include "log_target.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/core/log.hpp"
#include "orlume/protocol/frame.hpp"
#include "replies.hpp"
#include "route.hpp"

namespace orlume::stand_in {
namespace {

using boost::asio::awaitable;
using Socket = boost::asio::local::stream_protocol::socket;

constexpr std::chrono::milliseconds SLOW_FIRST_REPLY{2500};
// How long after `ready` the push-on-watch scenario speaks again on the main watch.
constexpr std::chrono::milliseconds READY_AGAIN{200};

awaitable<void> pause(Socket& socket, std::chrono::milliseconds duration) {
  boost::asio::steady_timer timer(socket.get_executor(), duration);
  // The error comes back as a value and is ignored, so a cancelled wait simply ends early.
  co_await timer.async_wait(async::use_tuple);
}

// Holds the connection open, silent, until the application closes it.
awaitable<void> until_closed(Socket& socket) {
  // Bytes that arrive after the first request are read and dropped; only an error or end of stream
  // ends the loop.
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
  // A body that is not JSON leaves no line in the log, though it is still routed and answered.
  if (!value) return;
  if (auto line = json::write(*value)) daemon.request_log->write(*line);
}

awaitable<bool> send(Socket& socket, const protocol::Response& reply, Scenario scenario) {
  // The buffer only points at these bytes, so they must stay in this coroutine until the write
  // completes.
  const std::string bytes = frame_bytes(reply, scenario);
  auto [code, n] = co_await boost::asio::async_write(socket, boost::asio::buffer(bytes), async::use_tuple);
  co_return !code;
}

// Sends the watch's pushes as they come, until the world closes the queue or a write fails.
awaitable<void> relay(Socket& socket, Pushes& pushes, Scenario scenario) {
  for (;;) {
    auto next = co_await pushes.pop();
    if (!next) co_return;
    const bool sent = co_await send(socket, *next, scenario);
    if (!sent) co_return;
  }
}

// The first reply as the scenario spoils its timing: late, or a `ready` said twice.
awaitable<bool> send_first(Socket& socket, const protocol::Response& first, Scenario scenario) {
  const bool late_mod =
      scenario == Scenario::ModLate && std::holds_alternative<protocol::Response::Mod>(first);
  if (scenario == Scenario::SlowFirstReply || late_mod) co_await pause(socket, SLOW_FIRST_REPLY);
  const bool sent = co_await send(socket, first, scenario);
  if (!sent) co_return false;
  // Only a `ready` reply is repeated; under this scenario other first replies go out once.
  if (scenario != Scenario::PushOnWatch || !std::holds_alternative<protocol::response::Ready>(first))
    co_return true;
  co_await pause(socket, READY_AGAIN);
  const bool again = co_await send(socket, first, scenario);
  co_return again;
}

awaitable<void> session(Socket socket, const Daemon& daemon) {
  using namespace boost::asio::experimental::awaitable_operators;
  auto body = co_await protocol::read_frame(socket, protocol::IMAGE_UPLOAD_REQUEST_LIMIT);
  if (!body) {
    log::warn(kLogTarget, "request_unreadable", {{"error", describe(body.error())}});
    co_return;
  }
  log_request(daemon, *body);
  if (daemon.scenario != Scenario::NeverAnswer) {
    const Reply reply = co_await route(*body, daemon.world);
    // The request has already been handled, so its changes to the world stand while the reply is
    // held. The result is ignored: once the queue is closed, the wait ends and the reply is still
    // sent.
    if (daemon.releases != nullptr) (void)co_await daemon.releases->pop();
    if (!co_await send_first(socket, reply.first, daemon.scenario)) co_return;
    if (reply.pushes) {
      // Whichever side finishes first cancels the other. The read is needed because a relay
      // waiting for its next push would not notice that the application had gone.
      auto relaying = relay(socket, *reply.pushes, daemon.scenario) || until_closed(socket);
      co_await std::move(relaying);
      co_return;
    }
  }
  co_await until_closed(socket);
}

}  // namespace

awaitable<void> serve(boost::asio::local::stream_protocol::acceptor& acceptor, const Daemon& daemon) {
  for (;;) {
    auto [code, socket] = co_await acceptor.async_accept(async::use_tuple);
    // A cancelled accept or a closed acceptor ends the loop; other errors are logged and accepting
    // goes on.
    if (code == boost::asio::error::operation_aborted || !acceptor.is_open()) co_return;
    if (code) {
      log::warn(kLogTarget, "accept_failed", {{"error", code.message()}});
      continue;
    }
    // The demo games it starts must not inherit connections.
    ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
    // The socket moves into the session, but the daemon is held by reference and must outlive
    // every session.
    boost::asio::co_spawn(acceptor.get_executor(), session(std::move(socket), daemon), boost::asio::detached);
  }
}

}  // namespace orlume::stand_in
