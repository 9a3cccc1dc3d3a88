/*
 * Appends lines to a component's log file and shifts older files up by one number when it grows
 * too large. The file is opened by the first append that needs it, and a failed open drops that
 * line, leaving the next append to try again. The tracked size decides when to rotate, without
 * asking the system for each line.
 */
#include "orlume/diagnostics/sink.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "orlume/diagnostics/files.hpp"

namespace orlume::diagnostics {

Sink::Sink(std::filesystem::path dir, std::string component)
    : dir_(std::move(dir)), component_(std::move(component)) {}

Sink::~Sink() {
  close();
}

void Sink::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

IoResult<void> Sink::open() {
  std::filesystem::path path = file_path(dir_, component_, 0);
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail(IoError::from_errno(errno));
  struct stat info {};
  size_ = ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  // The old descriptor is released only now, so a failed open leaves it in place.
  close();
  fd_ = fd;
  return {};
}

void Sink::rotate() {
  close();
  std::error_code ignored;
  std::filesystem::remove(file_path(dir_, component_, kOlderFiles), ignored);
  // Highest number first, so each file moves into a freed name: 1 to 2, then 0 to 1.
  for (unsigned n = kOlderFiles; n > 0; --n) {
    std::filesystem::rename(file_path(dir_, component_, n - 1), file_path(dir_, component_, n), ignored);
  }
  // When "c.log" could not be moved, reopening finds it with its old length and the next line
  // tries the rotation again.
  size_ = 0;
}

void Sink::append(std::string_view line) {
  if (fd_ < 0 && !open()) return;
  std::uint64_t length = line.size() + 1;
  if (size_ != 0 && size_ + length > kRotateBytes) {
    rotate();
    if (!open()) return;
  }
  buffer_.assign(line);
  buffer_ += '\n';
  std::size_t written = 0;
  while (written < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
  size_ += length;
}

}  // namespace orlume::diagnostics
