/*
 * Builds the control directory's path from the environment alone. user_data_folder tries the
 * variables in order through variable_path, and environment_directory appends the project and
 * "desktop" parts to the result.
 */
#include "orlume/endpoint/directory.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace orlume::endpoint {
namespace {

std::optional<std::filesystem::path> variable_path(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty value counts as unset, so the caller moves on to its next choice.
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  // A relative value is invalid by the base directory rules and is ignored.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> user_data_folder() {
  // A rejected XDG_DATA_HOME falls through to HOME instead of failing.
  if (auto data_home = variable_path("XDG_DATA_HOME")) return data_home;
  if (auto home = variable_path("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

}  // namespace

IoResult<std::filesystem::path> environment_directory(std::string_view data_name) {
  auto folder = user_data_folder();
  if (!folder) return fail(io_error(IoErrorKind::Other, "desktop application directory unavailable"));
  std::string project(data_name);
  // "Orlume Staging" becomes "Orlume-Staging".
  std::ranges::replace(project, ' ', '-');
  return *folder / project / "desktop";
}

IoResult<std::filesystem::path> default_directory() {
  return environment_directory(PRODUCTION_DATA_NAME);
}

}  // namespace orlume::endpoint
