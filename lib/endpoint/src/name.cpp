#include "orlume/endpoint/name.hpp"

#include <sys/un.h>

#include <string>

namespace orlume::endpoint {

std::filesystem::path socket_path(const std::filesystem::path& directory) {
  return directory / SOCKET_FILE_NAME;
}

IoResult<boost::asio::local::stream_protocol::endpoint> name(const std::filesystem::path& directory) {
  return address(socket_path(directory));
}

IoResult<boost::asio::local::stream_protocol::endpoint> address(const std::filesystem::path& socket_path) {
  const std::string& path = socket_path.native();
  if (path.find('\0') != std::string::npos) {
    return fail(io_error(IoErrorKind::InvalidInput, "paths must not contain interior null bytes"));
  }
  // The address keeps a terminating NUL inside sun_path; a longer path would be cut or refused.
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    return fail(io_error(IoErrorKind::InvalidInput, "path must be shorter than SUN_LEN"));
  }
  return boost::asio::local::stream_protocol::endpoint(path);
}

}  // namespace orlume::endpoint
