/*
 * Creates a folder or accepts an existing one, then checks type, owner and permission bits in that
 * order, so the mode is changed only on a real directory of this user. The caller chooses whether
 * a folder open to others is an error or gets narrowed to 0700.
 */
#include "private_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace orlume::platform::gtk {

IoResult<void> private_folder(const std::filesystem::path& folder, OpenToOthers open) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return fail(with_context(IoError::from_errno(errno), "cannot create " + folder.string()));
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link placed at this path is rejected as not being
  // a folder.
  if (::lstat(folder.c_str(), &info) != 0)
    return fail(with_context(IoError::from_errno(errno), "cannot inspect " + folder.string()));
  if (!S_ISDIR(info.st_mode))
    return fail(io_error(IoErrorKind::AlreadyExists, folder.string() + " is not a folder"));
  if (info.st_uid != ::getuid())
    return fail(io_error(IoErrorKind::PermissionDenied, folder.string() + " belongs to another user"));
  if ((info.st_mode & 0077) == 0) return {};
  if (open == OpenToOthers::refuse)
    return fail(io_error(IoErrorKind::PermissionDenied, folder.string() + " is open to other users"));
  if (::chmod(folder.c_str(), 0700) != 0)
    return fail(with_context(IoError::from_errno(errno), "cannot narrow " + folder.string()));
  return {};
}

}  // namespace orlume::platform::gtk
