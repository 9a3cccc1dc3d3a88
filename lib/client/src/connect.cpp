#include "orlume/client/connect.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <cerrno>
#include <string>

#include "connect_stream.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/errors.hpp"
#include "orlume/endpoint/name.hpp"
#include "orlume/endpoint/owner.hpp"
#include "orlume/endpoint/validate.hpp"
#include "time_limit.hpp"

namespace orlume::client {
namespace {

using boost::asio::awaitable;
using Address = boost::asio::local::stream_protocol::endpoint;

IoResult<void> open_stream(Stream& stream) {
  // Close-on-exec from the start: the programs the application starts (the daemon, a presenter, a
  // relaunch) must not inherit its connections. Non-blocking is the mode every asynchronous
  // operation would set; set here for the connection below.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return fail(IoError::from_errno(errno));
  boost::system::error_code code;
  stream.assign(boost::asio::local::stream_protocol(), fd, code);
  if (!code) stream.native_non_blocking(true, code);
  if (code) {
    ::close(fd);
    return fail(async::to_io_error(code));
  }
  return {};
}

// A daemon that is accepting takes the connection at once, as it nearly always does: then the
// request follows without a turn of the event loop in between, before the daemon has woken to
// look for it. would_block when its accept queue is full (EAGAIN: a Unix socket never answers
// EINPROGRESS).
Result<void, boost::system::error_code> connect_at_once(Stream& stream, const Address& address) {
  if (::connect(stream.native_handle(), address.data(), static_cast<socklen_t>(address.size())) == 0)
    return {};
  const int error = errno;
  if (error == EAGAIN || error == EINPROGRESS)
    return fail(boost::system::error_code(boost::asio::error::would_block));
  return fail(boost::system::error_code(error, boost::system::system_category()));
}

// How often a connection waiting for room in the daemon's full accept queue is tried again.
constexpr std::chrono::milliseconds QUEUE_RETRY{20};

// The daemon's accept queue is full. A Unix socket gives no sign when room frees up (it polls
// writable at once while still unconnected, which async_connect takes for success), so the
// connect is tried again on a short timer until it goes through or the limit passes.
awaitable<IoResult<void>> connect_when_room(Stream& stream, detail::TimeLimit& limit,
                                            const Address& address) {
  boost::asio::steady_timer pause(stream.get_executor());
  for (;;) {
    pause.expires_after(QUEUE_RETRY);
    (void)co_await pause.async_wait(async::use_tuple);
    if (limit.passed()) co_return fail(IoError{IoErrorKind::TimedOut, std::nullopt});
    auto again = connect_at_once(stream, address);
    if (again) co_return IoResult<void>{};
    if (again.error() != boost::asio::error::would_block) co_return fail(async::to_io_error(again.error()));
  }
}

awaitable<IoResult<Stream>> connect_only(Stream& stream, detail::TimeLimit& limit,
                                         std::filesystem::path directory) {
  auto connecting = connect_stream(stream, limit, directory);
  auto connected = co_await std::move(connecting);
  if (!connected) co_return fail(std::move(connected).error());
  co_return std::move(stream);
}

}  // namespace

IoResult<void> check_socket_file(const std::filesystem::path& socket_path) {
  struct stat status {};
  if (::lstat(socket_path.c_str(), &status) != 0) return fail(IoError::from_errno(errno));
  // A symbolic link fails here whatever it points at.
  if (!S_ISSOCK(status.st_mode) || (status.st_mode & 0077) != 0 ||
      status.st_uid != endpoint::effective_user()) {
    return fail(io_error(IoErrorKind::PermissionDenied, std::string(ENDPOINT_NOT_PRIVATE)));
  }
  return {};
}

awaitable<IoResult<void>> connect_stream(Stream& stream, detail::TimeLimit& limit,
                                         const std::filesystem::path& directory) {
  if (auto valid = endpoint::validate_directory(directory); !valid) co_return fail(std::move(valid).error());
  const std::filesystem::path socket_path = endpoint::socket_path(directory);
  if (auto file = check_socket_file(socket_path); !file) co_return fail(std::move(file).error());
  auto address = endpoint::address(socket_path);
  if (!address) co_return fail(std::move(address).error());
  if (auto opened = open_stream(stream); !opened) co_return opened;
  limit.watch(stream);
  if (auto at_once = connect_at_once(stream, *address); !at_once) {
    if (at_once.error() != boost::asio::error::would_block)
      co_return fail(async::to_io_error(at_once.error()));
    auto waiting = connect_when_room(stream, limit, *address);
    if (auto connected = co_await std::move(waiting); !connected) co_return connected;
  }
  limit.connected();
  co_return check_peer_owner(stream);
}

awaitable<IoResult<Stream>> connect(std::filesystem::path directory) {
  return detail::within(CONNECT_LIMIT, &connect_only, std::move(directory));
}

}  // namespace orlume::client
