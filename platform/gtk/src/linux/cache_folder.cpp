/*
 * Gives the process a private cache folder of its own and points XDG_CACHE_HOME at it, so that
 * libraries and child processes which read the variable later use it too. The variable is changed
 * last, after the folder has passed its checks, so a failure leaves the environment as it was.
 * Call it before other threads read the environment, as setenv is not thread-safe.
 */
#include "orlume/platform/gtk/cache_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "private_folder.hpp"

namespace orlume::platform::gtk {
namespace {

IoResult<std::filesystem::path> user_cache_folder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache == '/') return std::filesystem::path(cache);
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/')
    return fail(io_error(IoErrorKind::NotFound, "no cache folder: neither XDG_CACHE_HOME nor HOME is set"));
  return std::filesystem::path(home) / ".cache";
}

}  // namespace

IoResult<std::filesystem::path> use_own_cache_folder(std::string_view name) {
  // The name must be a single path component, or the folder could land outside the user's cache.
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
    return fail(io_error(IoErrorKind::InvalidInput, "no folder name for the cache: " + std::string(name)));
  const auto user = ORLUME_TRY(user_cache_folder());
  // A program this one started (a relaunch after an update) inherits the folder already named.
  const bool named_already = user.filename() == name;
  const auto parent = named_already ? user.parent_path() : user;
  std::error_code failed;
  std::filesystem::create_directories(parent, failed);
  if (failed) return fail(with_context(IoError::from_error_code(failed), "cannot create " + parent.string()));
  const auto folder = parent / std::string(name);
  ORLUME_TRY(private_folder(folder, OpenToOthers::narrow));
  if (::setenv("XDG_CACHE_HOME", folder.c_str(), 1) != 0)
    return fail(with_context(IoError::from_errno(errno), "cannot set XDG_CACHE_HOME"));
  return folder;
}

}  // namespace orlume::platform::gtk
