#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "orlume/platform/gtk/single_instance.hpp"

namespace orlume::platform::gtk {

IoResult<std::filesystem::path> runtime_folder(std::string_view name) {
  std::filesystem::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') {
    folder = std::filesystem::path(runtime) / std::string(name);
  } else {
    folder = std::filesystem::path("/tmp") / (std::string(name) + "-" + std::to_string(::getuid()));
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return fail(with_context(IoError::from_errno(errno), "cannot create " + folder.string()));
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0)
    return fail(with_context(IoError::from_errno(errno), "cannot inspect " + folder.string()));
  if (!S_ISDIR(info.st_mode))
    return fail(io_error(IoErrorKind::AlreadyExists, folder.string() + " is not a folder"));
  if (info.st_uid != ::getuid())
    return fail(io_error(IoErrorKind::PermissionDenied, folder.string() + " belongs to another user"));
  if ((info.st_mode & 0077) != 0)
    return fail(io_error(IoErrorKind::PermissionDenied, folder.string() + " is open to other users"));
  return folder;
}

}  // namespace orlume::platform::gtk
