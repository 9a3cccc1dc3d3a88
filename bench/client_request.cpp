// The control client's cost over a bare socket exchange, and its behaviour under load.
//  1. One status request round trip through client::request against an in-process echo peer,
//     as a ratio to a blocking Unix-socket exchange of the same frames in the same run
//     (connect, write the frame, read the reply frame, close). The two are measured in
//     alternating rounds (alternating_rounds.hpp); the ratio is the median of the rounds' ratios,
//     printed with its spread. Goal: at most 1.3. When it is missed, or with BENCH_STEPS set, the cost of
//     each step the client must take is printed beside it.
//  2. 1,000 requests started at once, each on its own connection: all must be answered.

#include <sys/resource.h>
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
#include <functional>
#include <string>
#include <thread>

#include "alternating_rounds.hpp"
#include "orlume/client/connect.hpp"
#include "orlume/client/request.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/endpoint/name.hpp"
#include "orlume/endpoint/validate.hpp"
#include "orlume/protocol/frame.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "time_limit.hpp"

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

// The same exchange through Asio with nothing else: no checks, no time limit, no JSON.
awaitable<void> bare_async_exchanges(std::string socket_path, int count, int& answered) {
  static const std::string request = frame(REQUEST_BODY);
  for (int i = 0; i < count; ++i) {
    stream_protocol::socket socket(co_await boost::asio::this_coro::executor);
    auto [connected] =
        co_await socket.async_connect(stream_protocol::endpoint(socket_path), async::use_tuple);
    if (connected) continue;
    auto [written, n] =
        co_await boost::asio::async_write(socket, boost::asio::buffer(request), async::use_tuple);
    if (written) continue;
    auto body = co_await protocol::read_frame(socket, 64 * 1024);
    if (body) ++answered;
  }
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

// Runs `io` until `done()`, as the application's runtime would: other work may stay pending (the
// client's time limit watch keeps its timer until the last limit it saw).
template <typename Done>
void run_until(boost::asio::io_context& io, Done&& done) {
  io.restart();
  while (!done()) io.run_one();
}

void run_to_end(boost::asio::io_context& io, awaitable<void> task) {
  bool done = false;
  boost::asio::co_spawn(io, std::move(task), [&](std::exception_ptr) { done = true; });
  run_until(io, [&] { return done; });
}

// Runs `count` sequential requests on `io`; returns how many were answered.
int run_requests(boost::asio::io_context& io, const std::filesystem::path& directory, int count) {
  int answered = 0;
  run_to_end(io, sequential_requests(directory, count, answered));
  return answered;
}

int run_bare_async(boost::asio::io_context& io, const std::string& socket_path, int count) {
  int answered = 0;
  run_to_end(io, bare_async_exchanges(socket_path, count, answered));
  return answered;
}

// Microseconds per call of `step`, the median of alternating rounds.
template <typename Step>
double step_microseconds(int calls, Step&& step) {
  const bench::Rounds rounds =
      bench::alternating_rounds(1, 5, {[&] { return bench::seconds_for(calls, step); }});
  return rounds.of(0).median / calls * 1e6;
}

// Context switches of the whole process (both threads) so far.
long context_switches() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

// What client::request must do beside the bare exchange, each step on its own.
void print_required_steps(const std::filesystem::path& directory, const std::string& socket_path,
                          double raw_microseconds) {
  constexpr int CALLS = 2000;
  const auto print = [&](const char* step, double microseconds) {
    std::printf("    %-46s %6.2f us (%4.1f%% of the raw exchange)\n", step, microseconds,
                microseconds / raw_microseconds * 100);
  };
  print("directory check (lstat)",
        step_microseconds(CALLS, [&] { (void)endpoint::validate_directory(directory); }));
  print("socket file check (lstat)",
        step_microseconds(CALLS, [&] { (void)client::check_socket_file(socket_path); }));
  boost::asio::io_context io;
  client::Stream stream(io);
  boost::system::error_code ignored;
  stream.connect(stream_protocol::endpoint(socket_path), ignored);
  print("peer credentials (SO_PEERCRED)",
        step_microseconds(CALLS, [&] { (void)client::check_peer_owner(stream); }));
  print("time limit (kept by the shared watch)", step_microseconds(CALLS, [&] {
          client::detail::TimeLimit limit(stream.get_executor(), std::chrono::seconds(2));
          limit.watch(stream);
          limit.connected();
        }));
  const protocol::Request request = protocol::make_request(protocol::command::Status{});
  print("request body (JSON) and its length check", step_microseconds(CALLS, [&] {
          auto body = protocol::BodyWriter<protocol::Request>::write(request);
          (void)protocol::check_body_length(body->size(), protocol::request_limit(request.command));
        }));
  print("reply length check, reply (JSON), version check", step_microseconds(CALLS, [&] {
          (void)protocol::check_frame_length(static_cast<std::uint32_t>(REPLY_BODY.size()),
                                             protocol::MAX_RESPONSE_FRAME);
          auto reply = protocol::read_response_body(REPLY_BODY);
          (void)(reply && protocol::version_of(*reply) == protocol::VERSION);
        }));
}

// One way of making the exchange, measured round by round: its seconds, context switches and
// answers.
struct Exchange {
  std::function<int()> run;  // PER_ROUND exchanges; returns how many were answered
  long switches = 0;
  int answered = 0;

  double measure() {
    const long before = context_switches();
    const auto start = Clock::now();
    answered += run();
    const double seconds = seconds_since(start);
    switches += context_switches() - before;
    return seconds;
  }
};

// The round trip ratio; returns whether every exchange was answered.
bool compare_round_trips(boost::asio::io_context& io, const std::filesystem::path& directory,
                         const std::string& socket_path, bool always_steps) {
  constexpr double GOAL = 1.3;
  constexpr int PER_ROUND = 1000;
  constexpr int WARM_UP = 2;
  constexpr int ROUNDS = 11;
  Exchange client{[&] { return run_requests(io, directory, PER_ROUND); }};
  Exchange raw{[&] {
    int ok = 0;
    for (int i = 0; i < PER_ROUND; ++i) ok += raw_exchange(socket_path) ? 1 : 0;
    return ok;
  }};
  Exchange bare{[&] { return run_bare_async(io, socket_path, PER_ROUND); }};
  const bench::Rounds rounds = bench::alternating_rounds(
      WARM_UP, ROUNDS,
      {[&] { return client.measure(); }, [&] { return raw.measure(); }, [&] { return bare.measure(); }});
  const int expected = PER_ROUND * (WARM_UP + ROUNDS);
  const auto microseconds = [&](std::size_t m) { return rounds.of(m).median / PER_ROUND * 1e6; };
  const auto switches = [&](const Exchange& e) { return static_cast<double>(e.switches) / expected; };
  const bench::Spread ratio = rounds.ratio(0, 1);
  std::printf(
      "status round trip: client::request %.1f us, raw blocking socket %.1f us; answered %d/%d and %d/%d\n",
      microseconds(0), microseconds(1), client.answered, expected, raw.answered, expected);
  std::printf("  ratio client / raw: %s (goal <= %.1f) %s\n", bench::describe(ratio, ROUNDS).c_str(), GOAL,
              bench::verdict(ratio, GOAL));
  if (always_steps || ratio.median > GOAL) {
    std::printf(
        "  the same exchange through Asio alone (no checks, time limit or JSON): %.1f us, ratio to raw %s\n",
        microseconds(2), bench::describe(rounds.ratio(2, 1), ROUNDS).c_str());
    std::printf("  context switches per round trip, both threads: client %.1f, raw %.1f, Asio alone %.1f\n",
                switches(client), switches(raw), switches(bare));
    std::printf("  the steps the client adds, each on its own:\n");
    print_required_steps(directory, socket_path, microseconds(1));
  }
  return client.answered == expected && raw.answered == expected && bare.answered == expected;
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

  boost::asio::io_context io;
  const bool always_steps = std::getenv("BENCH_STEPS") != nullptr;
  const bool answered_all = compare_round_trips(io, directory, socket_path, always_steps);

  constexpr int CONCURRENT = 1000;
  int concurrent_answered = 0;
  int finished = 0;
  const auto start = Clock::now();
  for (int i = 0; i < CONCURRENT; ++i) {
    boost::asio::co_spawn(io, one_request(directory, concurrent_answered, finished), boost::asio::detached);
  }
  run_until(io, [&] { return finished == CONCURRENT; });
  std::printf("concurrent requests: %d started, %d answered, %d lost, %.1f ms in all\n", CONCURRENT,
              concurrent_answered, CONCURRENT - concurrent_answered, seconds_since(start) * 1e3);

  peer_io.stop();
  peer.join();
  return answered_all && concurrent_answered == CONCURRENT ? 0 : 1;
}
