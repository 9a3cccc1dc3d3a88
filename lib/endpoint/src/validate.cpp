#include "orlume/endpoint/validate.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "orlume/endpoint/owner.hpp"

namespace orlume::endpoint {

IoResult<void> validate_directory(const std::filesystem::path& directory) {
  if (!directory.is_absolute())
    return fail(io_error(IoErrorKind::Other, std::string(DIRECTORY_NOT_ABSOLUTE)));
  struct stat status {};
  if (::lstat(directory.c_str(), &status) != 0) return fail(IoError::from_errno(errno));
  if (!S_ISDIR(status.st_mode)) return fail(io_error(IoErrorKind::Other, std::string(DIRECTORY_NOT_REAL)));
  // Only the group and other permission bits count; set-id and sticky bits are not looked at.
  if ((status.st_mode & 0077) != 0 || status.st_uid != effective_user()) {
    return fail(io_error(IoErrorKind::PermissionDenied, std::string(DIRECTORY_NOT_PRIVATE)));
  }
  return {};
}

}  // namespace orlume::endpoint
