/*
 * Names a component's log files, lists those that exist, creates their folder and finds the home
 * directory. files_oldest_first asks file_path for each name, so the naming scheme is kept in one
 * place. Path and folder problems are reported through error codes or results.
 */
#include "orlume/diagnostics/files.hpp"

#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "utf8.hpp"

namespace orlume::diagnostics {

namespace fs = std::filesystem;

fs::path directory(const fs::path& base) {
  return base / "diagnostics";
}

fs::path file_path(const fs::path& dir, std::string_view component, unsigned n) {
  if (n == 0) return dir / fmt::format("{}.log", component);
  return dir / fmt::format("{}.{}.log", component, n);
}

std::vector<fs::path> files_oldest_first(const fs::path& dir, std::string_view component) {
  std::vector<fs::path> files;
  // The test decrements before the body runs, so n goes 4, 3, 2, 1, 0 and the unsigned counter
  // ends the loop without a negative value. Gaps in the numbering are skipped.
  for (unsigned n = kOlderFiles + 1; n-- > 0;) {
    fs::path path = file_path(dir, component, n);
    std::error_code error;
    if (fs::is_regular_file(path, error)) files.push_back(std::move(path));
  }
  return files;
}

IoResult<void> create_private_directories(const fs::path& dir) {
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return fail(IoError::from_errno(ENOTDIR));
      continue;
    }
    // Another process may create the folder between stat and mkdir, so EEXIST counts as success.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return fail(IoError::from_errno(errno));
  }
  return {};
}

std::optional<std::string> home() {
  if (const char* variable = std::getenv("HOME"); variable != nullptr && *variable != '\0') {
    return valid_utf8(variable);
  }
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A user without an entry gives return value 0 and a null result, so both are checked.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return std::nullopt;
  }
  return valid_utf8(found->pw_dir);
}

}  // namespace orlume::diagnostics
