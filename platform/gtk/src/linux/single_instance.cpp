/*
 * Lets the first launch of an application listen on a Unix socket and later launches pass their
 * arguments to it. claim takes a file lock, tries to hand its own request over, and only when
 * nobody listens binds the socket and starts the server thread. That thread reads one request per
 * connection, acknowledges it and passes it to the callback through post_. stop ends the thread
 * through a pipe before the descriptors are closed.
 */
#include "orlume/platform/gtk/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "orlume/core/log.hpp"
#include "orlume/core/secret.hpp"
#include "orlume/platform/gtk/launch_message.hpp"

namespace orlume::platform::gtk {

namespace {

constexpr char kAck = 'k';
constexpr int kPeerTimeoutSeconds = 2;

// Owns one descriptor, with -1 for none. Moving or release() leaves -1 behind, so the destructor
// closes a descriptor only while it is still owned here.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The failure errno holds after `what`.
IoError errno_error(std::string_view what) {
  return with_context(IoError::from_errno(errno), what);
}

IoResult<sockaddr_un> address_of(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // The terminating NUL needs a place too: in Linux's 108-byte sun_path a path of 107 bytes fits
  // and one of 108 does not.
  if (text.size() >= sizeof(address.sun_path))
    return fail(io_error(IoErrorKind::InvalidInput, "the socket path is too long: " + text));
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

// The limit holds for each send or recv call, not for a whole message. Without it a silent peer
// could block a launch, or the server thread and with it stop(), forever.
void set_timeouts(int fd) {
  timeval limit{kPeerTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

// The peer's socket never raises SIGPIPE here, whatever the process's signal settings.
IoResult<void> send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return fail(errno_error("cannot send the launch message"));
    if (sent == 0) return fail(io_error(IoErrorKind::WriteZero, "the peer took no bytes"));
    // A stream socket may take only part of the data, so the loop goes on with the rest.
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

IoResult<void> read_exact(int fd, char* data, std::size_t size) {
  while (size > 0) {
    ssize_t got = ::recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(errno_error("cannot read from the peer"));
    if (got == 0) return fail(io_error(IoErrorKind::UnexpectedEof, "the peer closed the connection"));
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return {};
}

// Only a peer of our own user may hand over or take our arguments.
IoResult<void> check_same_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
    return fail(errno_error("cannot learn who the peer is"));
  if (peer.uid != ::getuid())
    return fail(io_error(IoErrorKind::PermissionDenied, "the peer is another user"));
  return {};
}

// None when nobody listens at the address.
IoResult<std::optional<Fd>> connect_to(const sockaddr_un& address) {
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return fail(errno_error("cannot make a socket"));
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    // ENOENT means there is no socket file; ECONNREFUSED means one was left behind with no
    // listener. Both let claim take over the address, while other failures are reported as errors.
    if (errno == ENOENT || errno == ECONNREFUSED) return std::optional<Fd>();
    return fail(errno_error("cannot connect to the running instance"));
  }
  return std::optional<Fd>(std::move(fd));
}

// Hands the request over to the running instance: true once it acknowledged, false when nobody
// listens.
IoResult<bool> hand_over(const sockaddr_un& address, const std::string& frame) {
  auto connected = ORLUME_TRY(connect_to(address));
  if (!connected) return false;
  const int fd = connected->get();
  ORLUME_TRY(check_same_user(fd));
  set_timeouts(fd);
  ORLUME_TRY(send_all(fd, frame));
  char ack = 0;
  // A completed send only shows that the bytes reached the socket's buffer; the acknowledgement
  // shows that the other side read and decoded them.
  ORLUME_TRY(read_exact(fd, &ack, 1));
  if (ack != kAck)
    return fail(io_error(IoErrorKind::InvalidData, "the running instance did not acknowledge"));
  return true;
}

IoResult<Fd> listen_on(const sockaddr_un& address) {
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return fail(errno_error("cannot make a socket"));
  // bind fails with EADDRINUSE when the path exists, even if nobody listens there, so claim
  // removes the file first.
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return fail(errno_error("cannot bind the single-instance socket"));
  }
  if (::listen(fd.get(), 8) != 0) return fail(errno_error("cannot listen on the single-instance socket"));
  return fd;
}

// Reads one launch request from a later instance and acknowledges it.
IoResult<LaunchRequest> receive_launch(int connection) {
  ORLUME_TRY(check_same_user(connection));
  set_timeouts(connection);
  std::string header(kLaunchHeaderSize, '\0');
  ORLUME_TRY(read_exact(connection, header.data(), header.size()));
  // The announced size is checked against the limit before this buffer is allocated.
  std::string payload(ORLUME_TRY(launch_payload_size(header)), '\0');
  // The arguments may hold a secret (an invitation link): the payload is wiped once read.
  const WipeOnExit wipe_payload(payload);
  ORLUME_TRY(read_exact(connection, payload.data(), payload.size()));
  auto request = ORLUME_TRY(decode_launch(payload));
  const char ack = kAck;
  // The request stands even when the acknowledgement is lost: the later instance starts as well.
  (void)send_all(connection, std::string_view(&ack, 1));
  return request;
}

}  // namespace

SocketSingleInstance::SocketSingleInstance(std::string application_id, Post post)
    : application_id_(std::move(application_id)), post_(std::move(post)) {}

SocketSingleInstance::~SocketSingleInstance() {
  stop();
}

// claim sets the path before it tries the hand-over, so a value here does not mean that this
// instance listens.
std::optional<std::filesystem::path> SocketSingleInstance::socket_path() const {
  return socket_;
}

// Returns false when a running instance took the request, and true when this process should carry
// on, which includes a hand-over that failed. Only after finding no listener does it keep
// `second`, to be called for each later request.
IoResult<bool> SocketSingleInstance::claim(const LaunchRequest& own,
                                           std::move_only_function<void(LaunchRequest)> second) {
  if (server_.joinable())
    return fail(io_error(IoErrorKind::AlreadyExists, "this instance has claimed already"));
  const auto folder = ORLUME_TRY(runtime_folder(application_id_));
  const auto path = folder / "instance.sock";
  const auto address = ORLUME_TRY(address_of(path));
  socket_ = path;
  // The frame may carry a secret among the arguments: wiped whether it was handed over or not.
  auto frame = ORLUME_TRY(encode_launch(own));
  const WipeOnExit wipe_frame(frame);

  // Launches at the same moment take turns, so a stale socket is replaced by exactly one of them.
  const auto lock_path = folder / "instance.lock";
  // Held until claim returns, when closing the descriptor releases it. A launch waiting here then
  // finds the new listener and hands over to it rather than unlinking its socket. The lock file
  // itself stays.
  Fd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX) != 0)
    return fail(errno_error("cannot lock " + lock_path.string()));

  auto handed = hand_over(address, frame);
  if (handed && *handed) return false;
  if (!handed) {
    // Start normally, as a further instance.
    log::warn(kLogTarget, "launch_handover_failed", {{"error", describe(handed.error())}});
    return true;
  }
  ::unlink(path.c_str());
  auto listener = ORLUME_TRY(listen_on(address));
  if (::pipe2(wake_, O_CLOEXEC) != 0) return fail(errno_error("cannot make a pipe"));
  second_ = std::make_shared<std::move_only_function<void(LaunchRequest)>>(std::move(second));
  listener_ = listener.release();
  // Started last, since the thread uses the descriptors, and handle() reads second_, without a
  // lock.
  server_ = std::thread([this] { serve(listener_, wake_[0]); });
  return true;
}

void SocketSingleInstance::serve(int listener, int wake) {
  while (true) {
    pollfd fds[2] = {{listener, POLLIN, 0}, {wake, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The stop signal is looked at before new connections, so a steady stream of launches cannot
    // hold up the shutdown.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    Fd connection(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() < 0) continue;
    handle(connection.get());
  }
}

// Runs on the server thread. Each posted task shares ownership of the callback through second_, so
// the callback lives as long as a task still waits.
void SocketSingleInstance::handle(int connection) {
  auto request = receive_launch(connection);
  if (!request) {
    log::warn(kLogTarget, "launch_message_dropped", {{"error", describe(request.error())}});
    return;
  }
  (void)post_([second = second_, request = std::move(*request)]() mutable { (*second)(std::move(request)); });
}

// The thread must be joined before the descriptors are closed, or it could poll a number that has
// since been reused. Calling this again does nothing, because the members are back at -1.
void SocketSingleInstance::stop() {
  if (server_.joinable()) {
    const char byte = 0;
    (void)::write(wake_[1], &byte, 1);
    server_.join();
  }
  if (listener_ >= 0) {
    ::close(listener_);
    listener_ = -1;
    // Reached only by an instance that listened; one that handed over must leave the running
    // instance's socket in place.
    if (socket_) ::unlink(socket_->c_str());
  }
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace orlume::platform::gtk
