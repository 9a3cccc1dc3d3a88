#pragma once
// The checks a control directory must pass before anything connects through it.

#include <filesystem>

#include "orlume/core/io_error.hpp"

namespace orlume::endpoint {

inline constexpr std::string_view DIRECTORY_NOT_ABSOLUTE = "desktop directory must be absolute";
inline constexpr std::string_view DIRECTORY_NOT_REAL = "desktop directory must be a real directory";
inline constexpr std::string_view DIRECTORY_NOT_PRIVATE = "desktop directory must be private and owned";

// Absolute, a directory itself (not a link to one), no group or other permission bits, owned by
// the effective user. Reads the path's status once, without following a final link.
IoResult<void> validate_directory(const std::filesystem::path& directory);

}  // namespace orlume::endpoint
