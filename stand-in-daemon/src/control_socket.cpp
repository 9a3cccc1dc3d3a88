#include "control_socket.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "orlume/core/async/errors.hpp"
#include "orlume/endpoint/name.hpp"

namespace orlume::stand_in {
namespace {

using boost::asio::local::stream_protocol;

bool someone_listens(boost::asio::io_context& io, const stream_protocol::endpoint& address) {
  stream_protocol::socket probe(io);
  boost::system::error_code code;
  probe.connect(address, code);
  return !code;
}

// Binding creates the socket file through the umask; a mask of 077 keeps it private from the start.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

}  // namespace

IoResult<void> prepare_directory(const std::filesystem::path& directory) {
  std::error_code code;
  if (std::filesystem::exists(directory, code)) return {};
  if (directory.has_parent_path()) std::filesystem::create_directories(directory.parent_path(), code);
  if (code) return fail(IoError::from_error_code(code));
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return fail(IoError::from_errno(errno));
  return {};
}

IoResult<stream_protocol::acceptor> listen_privately(boost::asio::io_context& io,
                                                     const std::filesystem::path& directory) {
  auto address = ORLUME_TRY(endpoint::name(directory));
  if (someone_listens(io, address))
    return fail(io_error(IoErrorKind::AddrInUse, "another daemon listens here"));
  ::unlink(address.path().c_str());

  stream_protocol::acceptor acceptor(io);
  boost::system::error_code code;
  acceptor.open(stream_protocol(), code);
  if (!code) ::fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
  if (!code) {
    ScopedUmask mask(077);
    acceptor.bind(address, code);
  }
  if (!code && ::chmod(address.path().c_str(), 0600) != 0) return fail(IoError::from_errno(errno));
  if (!code) acceptor.listen(boost::asio::socket_base::max_listen_connections, code);
  if (code) return fail(async::to_io_error(code));
  return acceptor;
}

}  // namespace orlume::stand_in
