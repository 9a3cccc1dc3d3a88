#include "orlume/platform/gtk/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "orlume/platform/gtk/launch_message.hpp"

namespace orlume::platform::gtk {

namespace {

constexpr char kAck = 'k';
constexpr int kPeerTimeoutSeconds = 2;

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

std::string errno_text(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

Result<sockaddr_un, std::string> address_of(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.size() >= sizeof(address.sun_path)) return fail("the socket path is too long: " + text);
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

void set_timeouts(int fd) {
  timeval limit{kPeerTimeoutSeconds, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool read_exact(int fd, char* data, std::size_t size) {
  while (size > 0) {
    ssize_t got = ::recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool same_user(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == ::getuid();
}

enum class Handover { delivered, nobody_listens, failed };

// Connects to a running instance and hands the request over.
Handover hand_over(const sockaddr_un& address, const std::string& frame) {
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return Handover::failed;
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return errno == ENOENT || errno == ECONNREFUSED ? Handover::nobody_listens : Handover::failed;
  }
  // Only a listener of our own user gets our arguments.
  if (!same_user(fd.get())) return Handover::failed;
  set_timeouts(fd.get());
  if (!write_all(fd.get(), frame)) return Handover::failed;
  char ack = 0;
  if (!read_exact(fd.get(), &ack, 1) || ack != kAck) return Handover::failed;
  return Handover::delivered;
}

Result<Fd, std::string> listen_on(const sockaddr_un& address) {
  Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return fail(errno_text("cannot make a socket"));
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return fail(errno_text("cannot bind the single-instance socket"));
  }
  if (::listen(fd.get(), 8) != 0) return fail(errno_text("cannot listen on the single-instance socket"));
  return fd;
}

}  // namespace

SocketSingleInstance::SocketSingleInstance(std::string application_id, Post post)
    : application_id_(std::move(application_id)), post_(std::move(post)) {}

SocketSingleInstance::~SocketSingleInstance() {
  stop();
}

std::optional<std::filesystem::path> SocketSingleInstance::socket_path() const {
  return socket_;
}

PlatformResult<bool> SocketSingleInstance::claim(const LaunchRequest& own,
                                                 std::move_only_function<void(LaunchRequest)> second) {
  if (server_.joinable()) return fail(Error{"this instance has claimed already"});
  auto folder = runtime_folder(application_id_);
  if (!folder) return fail(Error{folder.error()});
  const auto path = *folder / "instance.sock";
  auto address = address_of(path);
  if (!address) return fail(Error{address.error()});
  socket_ = path;
  auto frame = encode_launch(own);
  if (!frame) return fail(Error{frame.error()});

  // Launches at the same moment take turns, so a stale socket is replaced by exactly one of them.
  const auto lock_path = *folder / "instance.lock";
  Fd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0 || ::flock(lock.get(), LOCK_EX) != 0)
    return fail(Error{errno_text("cannot lock " + lock_path.string())});

  switch (hand_over(*address, *frame)) {
    case Handover::delivered:
      return false;
    case Handover::failed:
      return true;  // start normally, as a further instance
    case Handover::nobody_listens:
      break;
  }
  ::unlink(path.c_str());
  auto listener = listen_on(*address);
  if (!listener) return fail(Error{listener.error()});
  if (::pipe2(wake_, O_CLOEXEC) != 0) return fail(Error{errno_text("cannot make a pipe")});
  second_ = std::make_shared<std::move_only_function<void(LaunchRequest)>>(std::move(second));
  listener_ = listener->release();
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
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    Fd connection(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() < 0) continue;
    handle(connection.get());
  }
}

void SocketSingleInstance::handle(int connection) {
  if (!same_user(connection)) return;
  set_timeouts(connection);
  std::string header(kLaunchHeaderSize, '\0');
  if (!read_exact(connection, header.data(), header.size())) return;
  auto size = launch_payload_size(header);
  if (!size) return;
  std::string payload(*size, '\0');
  if (!read_exact(connection, payload.data(), payload.size())) return;
  auto request = decode_launch(payload);
  if (!request) return;
  const char ack = kAck;
  (void)write_all(connection, std::string_view(&ack, 1));
  (void)post_([second = second_, request = std::move(*request)]() mutable { (*second)(std::move(request)); });
}

void SocketSingleInstance::stop() {
  if (server_.joinable()) {
    const char byte = 0;
    (void)::write(wake_[1], &byte, 1);
    server_.join();
  }
  if (listener_ >= 0) {
    ::close(listener_);
    listener_ = -1;
    if (socket_) ::unlink(socket_->c_str());
  }
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace orlume::platform::gtk
