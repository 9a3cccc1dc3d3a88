// The control client's cost over a bare socket exchange, and its behaviour under load.
//  1. One status request round trip through client::request against an in-process echo peer,
//     as a ratio to a blocking Unix-socket exchange of the same frames in the same run
//     (connect, write the frame, read the reply frame, close). Goal: within 1.5x.
//  2. 1,000 requests started at once, each on its own connection: all must be answered.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "orlume/client/request.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace {

using namespace orlume;
using boost::asio::awaitable;
using boost::asio::local::stream_protocol;
using Clock = std::chrono::steady_clock;

const std::string REPLY_BODY = R"({"state":"rejected","version":16,"code":"invalid_request"})";
const std::string REQUEST_BODY = R"({"version":16,"command":"status"})";

std::string frame(const std::string& body) {
  const auto header = protocol::encode_length(static_cast<std::uint32_t>(body.size()));
  return std::string(header.begin(), header.end()) + body;
}

awaitable<void> echo_session(stream_protocol::socket socket) {
  auto request = co_await protocol::read_frame(socket, 64 * 1024);
  if (!request) co_return;
  static const std::string reply = frame(REPLY_BODY);
  co_await boost::asio::async_write(socket, boost::asio::buffer(reply), async::use_tuple);
  char byte = 0;
  co_await socket.async_read_some(boost::asio::buffer(&byte, 1), async::use_tuple);
}

awaitable<void> echo_peer(stream_protocol::acceptor& acceptor) {
  for (;;) {
    auto [code, socket] = co_await acceptor.async_accept(async::use_tuple);
    if (code) co_return;
    boost::asio::co_spawn(acceptor.get_executor(), echo_session(std::move(socket)), boost::asio::detached);
  }
}

// The same exchange with plain blocking calls.
bool raw_exchange(const std::string& socket_path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  static const std::string request = frame(REQUEST_BODY);
  ok = ok && ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size());
  unsigned char header[4];
  ok = ok && ::recv(fd, header, 4, MSG_WAITALL) == 4;
  std::string body(REPLY_BODY.size(), '\0');
  ok = ok && ::recv(fd, body.data(), body.size(), MSG_WAITALL) == static_cast<ssize_t>(body.size());
  ::close(fd);
  return ok;
}

awaitable<void> sequential_requests(std::filesystem::path directory, int count, int& answered) {
  for (int i = 0; i < count; ++i) {
    auto asking = client::request(directory, protocol::command::Status{});
    auto reply = co_await std::move(asking);
    if (reply) ++answered;
  }
}

awaitable<void> one_request(std::filesystem::path directory, int& answered, int& finished) {
  auto asking = client::request(directory, protocol::command::Status{});
  auto reply = co_await std::move(asking);
  if (reply) ++answered;
  ++finished;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const orlume::testing::TempDir temp;
  const std::filesystem::path directory = temp.path() / "desktop";
  ::mkdir(directory.c_str(), 0700);
  const std::string socket_path = (directory / "control.sock").string();

  boost::asio::io_context peer_io;
  stream_protocol::acceptor acceptor(peer_io);
  acceptor.open(stream_protocol());
  const mode_t old_mask = ::umask(077);
  acceptor.bind(stream_protocol::endpoint(socket_path));
  ::umask(old_mask);
  acceptor.listen(boost::asio::socket_base::max_listen_connections);
  boost::asio::co_spawn(peer_io, echo_peer(acceptor), boost::asio::detached);
  std::thread peer([&] { peer_io.run(); });

  constexpr int ROUNDS = 5000;
  boost::asio::io_context io;
  int answered = 0;
  // Warm both paths, then measure each over the same number of round trips.
  for (int i = 0; i < 200; ++i) raw_exchange(socket_path);
  boost::asio::co_spawn(io, sequential_requests(directory, 200, answered), boost::asio::detached);
  io.run();

  auto start = Clock::now();
  int raw_ok = 0;
  for (int i = 0; i < ROUNDS; ++i) raw_ok += raw_exchange(socket_path) ? 1 : 0;
  const double raw = seconds_since(start);

  answered = 0;
  io.restart();
  start = Clock::now();
  boost::asio::co_spawn(io, sequential_requests(directory, ROUNDS, answered), boost::asio::detached);
  io.run();
  const double client = seconds_since(start);
  std::printf(
      "status round trip: client::request %.1f us, raw blocking socket %.1f us, ratio %.2f (goal <= 1.5); "
      "answered %d/%d and %d/%d\n",
      client / ROUNDS * 1e6, raw / ROUNDS * 1e6, client / raw, answered, ROUNDS, raw_ok, ROUNDS);

  constexpr int CONCURRENT = 1000;
  int concurrent_answered = 0;
  int finished = 0;
  io.restart();
  start = Clock::now();
  for (int i = 0; i < CONCURRENT; ++i) {
    boost::asio::co_spawn(io, one_request(directory, concurrent_answered, finished), boost::asio::detached);
  }
  io.run();
  std::printf("concurrent requests: %d started, %d answered, %d lost, %.1f ms in all\n", CONCURRENT,
              concurrent_answered, CONCURRENT - concurrent_answered, seconds_since(start) * 1e3);

  peer_io.stop();
  peer.join();
  return concurrent_answered == CONCURRENT ? 0 : 1;
}
