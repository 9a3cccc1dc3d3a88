/*
 * Shows that writing to a reader that has gone ends the process by default, and becomes a
 * BrokenPipe error once SIGPIPE is ignored. The pipe cases run in forked children, where a fatal
 * signal shows up in the wait status, and the socket case runs in the test process.
 */
#include "orlume/core/process.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>

#include "orlume/core/async/io.hpp"
#include "orlume/core/async/runtime.hpp"

namespace orlume {
namespace {

// Runs `body` in a child process and returns its wait status, so a fatal signal ends only the child.
template <typename Body>
int in_child(Body body) {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stdio buffers copied from the parent, so the child neither
  // runs nor flushes them a second time.
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Writes into a pipe whose reader is gone: 0 when the write failed with BrokenPipe.
int write_to_closed_pipe() {
  // Each failing step returns its own code, which becomes the child's exit status: 10 for the
  // pipe, 11 for a write that succeeded, 12 for another error.
  std::array<int, 2> ends{};
  if (::pipe(ends.data()) != 0) return 10;
  ::close(ends[0]);
  if (::write(ends[1], "x", 1) >= 0) return 11;
  return IoError::from_errno(errno).kind == IoErrorKind::BrokenPipe ? 0 : 12;
}

TEST(IgnoreSigpipe, WriteToAGoneReaderFailsWithBrokenPipeInsteadOfEndingTheProcess) {
  const int status = in_child([] {
    if (!ignore_sigpipe()) return 20;
    return write_to_closed_pipe();
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(IgnoreSigpipe, WithoutItTheSameWriteEndsTheProcess) {
  const int status = in_child([] {
    // An ignored signal stays ignored across fork, so the default is set explicitly in case the
    // parent already ignores SIGPIPE.
    std::signal(SIGPIPE, SIG_DFL);
    return write_to_closed_pipe();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGPIPE);
}

using Socket = async::asio::local::stream_protocol::socket;

async::awaitable<IoResult<void>> write_to(Socket& socket) {
  auto writing = async::write_all(socket, async::asio::buffer(std::string_view("frame")));
  co_return co_await std::move(writing);
}

TEST(IgnoreSigpipe, SocketWriteToAClosedPeerIsABrokenPipeError) {
  ASSERT_TRUE(ignore_sigpipe().has_value());
  async::Runtime runtime;
  Socket client(runtime.context()), peer(runtime.context());
  async::asio::local::connect_pair(client, peer);
  peer.close();
  auto written = runtime.block_on(write_to(client));
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().kind, IoErrorKind::BrokenPipe);
}

}  // namespace
}  // namespace orlume
