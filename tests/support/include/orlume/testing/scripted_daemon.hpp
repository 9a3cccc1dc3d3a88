#pragma once
// A scripted daemon for tests of the daemon's clients: listens privately on DIR/control.sock in the
// test's own io_context, records each request body it reads, and answers with the bytes it was given.

#include <sys/stat.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "orlume/core/async/asio.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::client::testing {

using boost::asio::awaitable;
using boost::asio::local::stream_protocol;
using namespace std::chrono_literals;

// One frame: the 4-byte length, then the body.
inline std::string frame(const std::string& body) {
  const auto header = protocol::encode_length(static_cast<std::uint32_t>(body.size()));
  return std::string(header.begin(), header.end()) + body;
}

inline std::string rejected_reply(int version = 16) {
  return R"({"state":"rejected","version":)" + std::to_string(version) + R"(,"code":"invalid_request"})";
}

struct Script {
  std::string reply;                   // bytes written once the request is read
  std::chrono::milliseconds delay{0};  // wait before replying
  bool answers = true;                 // false: read the request, then stay silent
};

inline Script replying(std::string bytes, std::chrono::milliseconds delay = 0ms) {
  return Script{std::move(bytes), delay, true};
}
inline Script silent() {
  return Script{{}, 0ms, false};
}

// What the peer saw on one connection.
struct Seen {
  std::string request;          // the request body, empty if none arrived
  std::size_t stray_bytes = 0;  // bytes received beyond a frame, or without one
  bool closed_by_client = false;
};

inline awaitable<void> await_close(stream_protocol::socket& socket, Seen& seen) {
  char byte = 0;
  for (;;) {
    auto [code, n] = co_await socket.async_read_some(boost::asio::buffer(&byte, 1), async::use_tuple);
    if (code) break;
    seen.stray_bytes += n;
  }
  seen.closed_by_client = true;
}

inline awaitable<void> session(stream_protocol::socket socket, Script script, std::shared_ptr<Seen> seen) {
  auto request = co_await protocol::read_frame(socket, 16 * 1024 * 1024);
  if (!request) {
    // The client closed before a whole request arrived; a stream at its end is not read again.
    seen->closed_by_client = true;
    co_return;
  }
  seen->request = *request;
  if (script.answers) {
    boost::asio::steady_timer timer(socket.get_executor(), script.delay);
    co_await timer.async_wait(async::use_tuple);
    co_await boost::asio::async_write(socket, boost::asio::buffer(script.reply), async::use_tuple);
  }
  co_await await_close(socket, *seen);
}

inline awaitable<void> accept_each(stream_protocol::acceptor& acceptor, std::vector<Script> scripts,
                                   std::vector<std::shared_ptr<Seen>> seen) {
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    auto [code, socket] = co_await acceptor.async_accept(async::use_tuple);
    if (code) co_return;
    boost::asio::co_spawn(acceptor.get_executor(), session(std::move(socket), scripts[i], seen[i]),
                          boost::asio::detached);
  }
}

// Gives the peer up to two seconds to notice that the client closed the connection.
inline awaitable<void> until_closed(const Seen& seen) {
  for (int i = 0; i < 200 && !seen.closed_by_client; ++i) {
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, 10ms);
    co_await timer.async_wait(async::use_tuple);
  }
}

class Peer {
 public:
  Peer(boost::asio::io_context& io, const std::filesystem::path& directory) : acceptor_(io) {
    const auto path = (directory / "control.sock").string();
    acceptor_.open(stream_protocol());
    const mode_t old = ::umask(077);
    acceptor_.bind(stream_protocol::endpoint(path));
    ::umask(old);
    acceptor_.listen();
  }

  // Serves one connection per script, in the order they arrive.
  void serve(std::vector<Script> scripts) {
    for (std::size_t i = 0; i < scripts.size(); ++i) seen_.push_back(std::make_shared<Seen>());
    boost::asio::co_spawn(acceptor_.get_executor(), accept_each(acceptor_, std::move(scripts), seen_),
                          boost::asio::detached);
  }

  const Seen& seen(std::size_t connection) const { return *seen_.at(connection); }
  void stop_listening() { acceptor_.close(); }

 private:
  stream_protocol::acceptor acceptor_;
  std::vector<std::shared_ptr<Seen>> seen_;
};

// A daemon that never accepts, its accept queue already full: a connection to it waits for room.
class FullQueue {
 public:
  FullQueue(boost::asio::io_context& io, const std::filesystem::path& directory)
      : acceptor_(io), waiting_(io) {
    const stream_protocol::endpoint address((directory / "control.sock").string());
    acceptor_.open(stream_protocol());
    const mode_t old = ::umask(077);
    acceptor_.bind(address);
    ::umask(old);
    acceptor_.listen(0);
    waiting_.connect(address);
  }

  // Takes the connection that filled the queue off it: one more fits now.
  void make_room() { taken_.push_back(acceptor_.accept()); }

 private:
  stream_protocol::acceptor acceptor_;
  stream_protocol::socket waiting_;
  std::vector<stream_protocol::socket> taken_;
};

// A private control directory with a scripted daemon on its socket.
class ClientTest : public ::testing::Test {
 protected:
  orlume::testing::TempDir temp;
  std::filesystem::path directory = temp.make_dir("desktop");
  boost::asio::io_context io;
};

}  // namespace orlume::client::testing
