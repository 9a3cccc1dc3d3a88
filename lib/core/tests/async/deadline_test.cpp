/*
 * Checks that an operation raced against a deadline gives either its own result or a timeout, and
 * that system error codes map to the right kinds. The socket tests read from a real Unix socket
 * whose peer is silent, has already written or has closed. The timer tests use the form of
 * with_deadline that takes no socket. Each race has one side far longer than the other, such as 60
 * s against 10 ms, so the winner does not hang on scheduling.
 */
#include "orlume/core/async/deadline.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "orlume/core/async/io.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::async {
namespace {

using namespace std::chrono_literals;
using Socket = asio::local::stream_protocol::socket;

// A connected pair over a real Unix socket in a temporary folder; the peer end stays silent.
class UnixSocketPair : public ::testing::Test {
 protected:
  void SetUp() override {
    asio::local::stream_protocol::endpoint endpoint((folder_.path() / "control.sock").string());
    asio::local::stream_protocol::acceptor acceptor(runtime_.context(), endpoint);
    // Connecting before accepting works on one thread, since the acceptor is already listening and
    // the connection waits in its backlog.
    client_.connect(endpoint);
    acceptor.accept(peer_);
  }
  orlume::testing::TempDir folder_;
  // Declared before the sockets, so it is destroyed after them: they use its context.
  Runtime runtime_{2};
  Socket client_{runtime_.context()};
  Socket peer_{runtime_.context()};
};

awaitable<IoResult<std::size_t>> read_with_deadline(Socket& socket, Clock::duration limit) {
  // The buffer lives in this coroutine's frame, which stays in place while the read is awaited.
  std::array<char, 16> buffer{};
  auto reading = with_deadline(socket, read_some(socket, asio::buffer(buffer)), limit);
  co_return co_await std::move(reading);
}

TEST_F(UnixSocketPair, ReadFromSilentPeerTimesOutAndClosesTheSocket) {
  auto result = runtime_.block_on(read_with_deadline(client_, 30ms));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, IoErrorKind::TimedOut);
  // The timeout closes the socket as well as ending the read, so a caller cannot go on using the
  // connection after it.
  EXPECT_FALSE(client_.is_open());
}

TEST_F(UnixSocketPair, ReadThatFinishesFirstWinsAndKeepsTheSocketOpen) {
  // The bytes are waiting before the read starts. It asks for up to 16 and returns with the 5 that
  // are there.
  asio::write(peer_, asio::buffer(std::string_view("hello")));
  auto result = runtime_.block_on(read_with_deadline(client_, 60s));
  ASSERT_TRUE(result.has_value()) << describe(result.error());
  EXPECT_EQ(*result, 5u);
  EXPECT_TRUE(client_.is_open());
}

TEST_F(UnixSocketPair, ReadAfterPeerClosedIsUnexpectedEof) {
  peer_.close();
  // A closed peer ends the read at once with an error of its own, well before the 60 s limit.
  auto result = runtime_.block_on(read_with_deadline(client_, 60s));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, IoErrorKind::UnexpectedEof);
}

awaitable<IoResult<int>> wait_then_answer(Clock::duration delay) {
  asio::steady_timer timer(co_await asio::this_coro::executor, delay);
  auto [ec] = co_await timer.async_wait(use_tuple);
  // A timer that is cancelled reports an error code, so an interrupted wait never gives the answer
  // 7.
  if (ec) co_return fail(to_io_error(ec));
  co_return 7;
}

awaitable<IoResult<int>> answer_within(Clock::duration delay, Clock::duration limit) {
  auto answering = with_deadline(wait_then_answer(delay), limit);
  co_return co_await std::move(answering);
}

TEST(WithDeadline, OperationSlowerThanTheDeadlineFailsWithTimedOut) {
  Runtime runtime;
  auto result = runtime.block_on(answer_within(60s, 10ms));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), timed_out());
}

TEST(WithDeadline, OperationFasterThanTheDeadlineGivesItsResult) {
  Runtime runtime;
  // Even a delay of 0 ms goes through the timer and the executor, so the operation still completes
  // asynchronously.
  auto result = runtime.block_on(answer_within(0ms, 60s));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, 7);
}

TEST(ToIoError, MapsAsioCodesToKinds) {
  struct Case {
    const char* reason;
    boost::system::error_code code;
    IoErrorKind kind;
  };
  // The same mapping has to cover asio's own codes and plain errno values, the latter in both the
  // system and the generic category. A code without a kind of its own becomes Other.
  const Case cases[] = {
      {"end of stream", asio::error::eof, IoErrorKind::UnexpectedEof},
      {"cancelled operation", asio::error::operation_aborted, IoErrorKind::Interrupted},
      {"reader gone", asio::error::broken_pipe, IoErrorKind::BrokenPipe},
      {"nobody listening", asio::error::connection_refused, IoErrorKind::ConnectionRefused},
      {"peer reset", asio::error::connection_reset, IoErrorKind::ConnectionReset},
      {"socket path missing", {ENOENT, boost::system::system_category()}, IoErrorKind::NotFound},
      {"generic errno", {EACCES, boost::system::generic_category()}, IoErrorKind::PermissionDenied},
      {"asio's own misc code", asio::error::already_open, IoErrorKind::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_io_error(c.code).kind, c.kind) << c.reason;
  }
}

}  // namespace
}  // namespace orlume::async
