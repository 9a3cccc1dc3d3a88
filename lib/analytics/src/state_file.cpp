/*
 * Loads and stores the saved state as a JSON file. Storing writes a sibling file, syncs it and
 * renames it over the target, so a reader finds either the old content or the new.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "orlume/analytics/saved.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::analytics {

namespace {

// Writes all of `text` to a new file and flushes it to the disk before the rename makes it visible.
IoResult<void> write_whole(const std::filesystem::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(IoError::from_errno(errno));
  while (!text.empty()) {
    // write() may take only part of the text, so the loop drops what was written and continues; an
    // interrupted call is repeated.
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // errno is read before close() can overwrite it, and a write of zero bytes becomes EIO
      // instead of looping forever.
      const int code = written < 0 ? errno : EIO;
      ::close(fd);
      return fail(IoError::from_errno(code));
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    return fail(IoError::from_errno(code));
  }
  if (::close(fd) != 0) return fail(IoError::from_errno(errno));
  return {};
}

}  // namespace

// A file that is missing, unreadable or malformed gives a default Saved, with no error reported.
Saved load_saved(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) return {};
  std::stringstream content;
  content << input.rdbuf();
  if (input.bad()) return {};
  auto saved = json::read_text<Saved>(content.str());
  if (!saved) return {};
  return std::move(*saved);
}

IoResult<void> store_saved(const std::filesystem::path& path, const Saved& saved) {
  auto text = json::write(saved);
  if (!text) return fail(io_error(IoErrorKind::InvalidData, std::move(text.error().text)));
  std::filesystem::path sibling = path;
  // "state.json" becomes "state.tmp" in the same directory, because rename() cannot cross file
  // systems.
  sibling.replace_extension(".tmp");
  ORLUME_TRY(write_whole(sibling, *text));
  if (::rename(sibling.c_str(), path.c_str()) != 0) return fail(IoError::from_errno(errno));
  return {};
}

}  // namespace orlume::analytics
