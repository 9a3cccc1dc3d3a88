/*
 * Drives connect() against real Unix sockets in the fixture's directory and checks which ones it
 * accepts and what error each refusal carries. The tests vary the file's mode, owner and type, the
 * directory's mode, the path's length, the room in the listener's queue and the user behind the
 * socket. The last of these needs root, because a forked child has to take on another uid.
 */
#include "orlume/client/connect.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "orlume/testing/run.hpp"
#include "orlume/testing/scripted_daemon.hpp"

namespace orlume::client {
namespace {

using testing::ClientTest;

// Expected both for a bad socket file and for a peer of another user; the error alone does not
// tell which check refused.
const IoError ENDPOINT_REFUSED =
    io_error(IoErrorKind::PermissionDenied, "desktop endpoint must be private and owned");

class Connect : public ClientTest {
 protected:
  std::filesystem::path socket_file() const { return directory / "control.sock"; }
  IoResult<Stream> connect_now() { return orlume::testing::run(io, connect(directory)); }
};

TEST_F(Connect, ReachesAPrivateSocketAndNamesThePeerProcess) {
  testing::Peer peer(io, directory);
  auto stream = connect_now();
  ASSERT_TRUE(stream.has_value()) << describe(stream.error());
  auto pid = peer_pid(*stream);
  ASSERT_TRUE(pid.has_value());
  // The peer listens inside this test process, so the kernel reports the test's own pid.
  EXPECT_EQ(*pid, ::getpid());
  // Programs the application starts never inherit the connection.
  EXPECT_TRUE(::fcntl(stream->native_handle(), F_GETFD) & FD_CLOEXEC);
}

TEST_F(Connect, RefusesASocketFileThatIsNotPrivateAndOwned) {
  struct Case {
    std::string reason;
    // A plain function pointer is enough: the lambdas below capture nothing, and converting them
    // to this type settles their auto parameter.
    void (*spoil)(const std::filesystem::path& socket);
  };
  const Case cases[] = {
      {"group may read and write it", [](const auto& socket) { ::chmod(socket.c_str(), 0660); }},
      {"others may write it", [](const auto& socket) { ::chmod(socket.c_str(), 0602); }},
      {"another user owns it", [](const auto& socket) { ::lchown(socket.c_str(), ::geteuid() + 12345, -1); }},
      {"it is a plain file",
       [](const auto& socket) {
         std::filesystem::remove(socket);
         std::ofstream(socket) << "x";
         ::chmod(socket.c_str(), 0600);
       }},
      {"it is a link to a valid socket",
       [](const auto& socket) {
         // A rename keeps the listening socket behind the file, so the link leads to one that
         // works. Only its being a link can cause the refusal.
         const auto real = socket.parent_path() / "real.sock";
         std::filesystem::rename(socket, real);
         std::filesystem::create_symlink(real, socket);
       }},
  };
  for (const auto& c : cases) {
    testing::Peer peer(io, directory);
    // A path that passed once is judged again on the next connection: it may have changed since.
    ASSERT_TRUE(connect_now().has_value()) << c.reason << ": before the change";
    // The peer is still listening when its file is changed, so the refusal comes from the check on
    // the file and not from a missing listener.
    c.spoil(socket_file());
    auto stream = connect_now();
    ASSERT_FALSE(stream.has_value()) << c.reason;
    EXPECT_EQ(stream.error(), ENDPOINT_REFUSED) << c.reason;
    peer.stop_listening();
    // The next round binds the same path, which fails while a file is there. real.sock exists only
    // after the link case; removing a missing file is no error.
    std::filesystem::remove(socket_file());
    std::filesystem::remove(directory / "real.sock");
  }
}

TEST_F(Connect, PassesTheSystemsErrorsOnWhenNothingListens) {
  auto missing = connect_now();
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, IoErrorKind::NotFound) << "no socket file";

  { testing::Peer stale(io, directory); }  // closed: the file stays, nobody listens
  auto refused = connect_now();
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, IoErrorKind::ConnectionRefused) << "a stale socket file";
}

// Stores the outcome where the test can look at it between turns of the event loop. The awaitable
// is taken by value, so the coroutine owns it; result is a reference and has to outlive the
// coroutine.
boost::asio::awaitable<void> keep(boost::asio::awaitable<IoResult<Stream>> connecting,
                                  std::optional<IoResult<Stream>>& result) {
  result.emplace(co_await std::move(connecting));
}

TEST_F(Connect, WaitsForRoomWhileTheDaemonsQueueIsFull) {
  testing::FullQueue daemon(io, directory);
  std::optional<IoResult<Stream>> stream;
  boost::asio::co_spawn(io, keep(connect(directory), stream), boost::asio::detached);
  // poll() runs what is ready and returns without blocking, so the attempt gets as far as it can
  // while the queue is still full.
  io.poll();
  ASSERT_FALSE(stream.has_value()) << "the first try found the queue full and waits";
  daemon.make_room();
  while (!stream) io.run_one();
  ASSERT_TRUE(stream->has_value()) << describe(stream->error());
  EXPECT_EQ(peer_pid(**stream), ::getpid());
}

TEST_F(Connect, TimesOutWhenTheQueueNeverHasRoom) {
  testing::FullQueue daemon(io, directory);
  auto stream = connect_now();
  ASSERT_FALSE(stream.has_value());
  // The bare kind without text, as within() reports a passed limit.
  EXPECT_EQ(stream.error(), (IoError{IoErrorKind::TimedOut, std::nullopt}));
}

TEST_F(Connect, ChecksTheDirectoryBeforeTheSocket) {
  testing::Peer peer(io, directory);
  ::chmod(directory.c_str(), 0750);
  // The mode is put back before the assertions: a failed ASSERT leaves the test at once and would
  // skip the second chmod().
  auto stream = connect_now();
  ::chmod(directory.c_str(), 0700);
  ASSERT_FALSE(stream.has_value());
  EXPECT_EQ(stream.error(),
            io_error(IoErrorKind::PermissionDenied, "desktop directory must be private and owned"));
}

TEST_F(Connect, RefusesASocketPathTooLongForAnAddress) {
  // Deep enough that DIR/control.sock exceeds the 108 bytes of a socket address; the socket is
  // bound by a relative name from inside the folder.
  auto deep = directory;
  while (deep.string().size() < 120) deep /= std::string(20, 'd');
  // Each pass adds a separator and 20 letters, 21 characters: a base of 30 grows to 51, 72, 93,
  // 114 and stops at 135. The folder alone is then already past 108.
  std::filesystem::create_directories(deep);
  ::chmod(deep.c_str(), 0700);
  const auto previous = std::filesystem::current_path();
  // The working directory belongs to the whole process. It is restored straight after bind(), so
  // connect() is tried from the usual place with the full path.
  std::filesystem::current_path(deep);
  {
    boost::asio::local::stream_protocol::acceptor acceptor(io);
    acceptor.open(boost::asio::local::stream_protocol());
    // Makes the socket file private from the moment it is created, so its mode cannot be the
    // reason for the refusal.
    const mode_t old = ::umask(077);
    acceptor.bind(boost::asio::local::stream_protocol::endpoint("control.sock"));
    ::umask(old);
    std::filesystem::current_path(previous);
    auto stream = orlume::testing::run(io, connect(deep));
    ASSERT_FALSE(stream.has_value());
    EXPECT_EQ(stream.error().kind, IoErrorKind::InvalidInput);
  }
}

// A listener that runs as another user: the socket file is ours, but the process behind it is not.
// Our own daemon answered on the same path just before: each connection's peer is judged anew.
TEST_F(Connect, RefusesAPeerRunningAsAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  {
    testing::Peer own(io, directory);
    ASSERT_TRUE(connect_now().has_value()) << "our own daemon";
  }
  // Closing our own daemon leaves its file behind, and bind() fails on a path that exists.
  std::filesystem::remove(socket_file());
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_file().c_str());
  const mode_t old = ::umask(077);
  // Bound by the parent, before the fork, so that the file belongs to our user; only listen()
  // happens under the other one.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::umask(old);

  const pid_t child = ::fork();
  if (child == 0) {
    // The kernel records the credentials of the process that calls listen().
    if (::setuid(12345) != 0 || ::listen(listener, 4) != 0) ::_exit(1);
    // The child's copy of the descriptor keeps the socket listening after the parent closes its
    // own, until the parent kills the child.
    for (;;) ::pause();
  }
  ::close(listener);
  // Wait until the child listens: connecting before that is refused.
  IoResult<Stream> stream = fail(IoError{});
  // At most 200 tries with 10 ms after each refused one, about two seconds in all. An outcome
  // other than ConnectionRefused ends the wait at once.
  for (int attempt = 0; attempt < 200; ++attempt) {
    stream = connect_now();
    if (stream || stream.error().kind != IoErrorKind::ConnectionRefused) break;
    ::usleep(10'000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The child is killed and reaped before this line, so a failed assertion leaves no process
  // behind.
  ASSERT_FALSE(stream.has_value());
  EXPECT_EQ(stream.error(), ENDPOINT_REFUSED);
}

}  // namespace
}  // namespace orlume::client
