/*
 * Writes whole buffers to descriptors and files, reporting the first failure.
 */
#include "orlume/core/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orlume {

IoResult<void> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // One write may take only part: 3 of 10 bytes leaves 7 for the next round.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return fail(IoError::from_errno(errno));
    // Taking nothing is an error here, since retrying could loop forever.
    if (written == 0) return fail(io_error(IoErrorKind::WriteZero, "the file took no bytes"));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

IoResult<void> write_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  // An existing file is emptied at once, so a failed write leaves it partial.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return fail(IoError::from_errno(errno));
  auto written = write_all(fd, bytes);
  // A failed close can be the first sign of a failed write (NFS, full disks).
  if (::close(fd) != 0 && written) return fail(IoError::from_errno(errno));
  return written;
}

}  // namespace orlume
