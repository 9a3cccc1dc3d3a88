#pragma once
// The one rename that gives a bundle still called after the data name ("Orlume.app") the display
// name ("Orlume Games.app"), so the installed application shows the product's name.

#include <filesystem>
#include <functional>
#include <optional>

#include "orlume/core/io_error.hpp"
#include "orlume/environment/environment.hpp"

namespace orlume::app_bundle {

// Renames one folder; the real one is `rename_folder`. Tests put their own in its place.
using Rename =
    std::function<IoResult<void>(const std::filesystem::path& from, const std::filesystem::path& to)>;

[[nodiscard]] IoResult<void> rename_folder(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

// When `executable` lies in a bundle named after the environment's data name and nothing at all
// (not even a dangling symbolic link) bears the display name beside it, renames the bundle and
// answers the same executable's path inside the renamed bundle. Nothing when no rename was due;
// the rename's error when it failed. Either way, without an answer nothing on disk changed.
[[nodiscard]] IoResult<std::optional<std::filesystem::path>> adopt_display_name(
    const std::filesystem::path& executable, environment::Environment environment,
    const Rename& rename = rename_folder);

}  // namespace orlume::app_bundle
