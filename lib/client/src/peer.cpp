/*
 * Asks the kernel who holds the other end of a connected Unix socket. Both public functions rest
 * on the same SO_PEERCRED lookup and differ only in the field they use.
 */
#include <sys/socket.h>

#include <cerrno>
#include <string>

#include "orlume/client/stream.hpp"
#include "orlume/endpoint/owner.hpp"

namespace orlume::client {
namespace {

IoResult<ucred> peer_credentials(const Stream& stream) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  // native_handle() is not const in Asio; the descriptor itself is only read here.
  const int descriptor = const_cast<Stream&>(stream).native_handle();
  if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
    return fail(IoError::from_errno(errno));
  }
  return credentials;
}

}  // namespace

IoResult<pid_t> peer_pid(const Stream& stream) {
  auto credentials = ORLUME_TRY(peer_credentials(stream));
  return credentials.pid;
}

IoResult<void> check_peer_owner(const Stream& stream) {
  auto credentials = ORLUME_TRY(peer_credentials(stream));
  // Uid 0 gets no exception: such a peer is refused like any other unless effective_user() is 0
  // too.
  if (credentials.uid != endpoint::effective_user()) {
    return fail(io_error(IoErrorKind::PermissionDenied, std::string(ENDPOINT_NOT_PRIVATE)));
  }
  return {};
}

}  // namespace orlume::client
