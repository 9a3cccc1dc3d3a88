#pragma once
// Where the application's bundle and the daemon executable are, judged from an executable's path.
//
// An installed application is a bundle folder "<display name>.app" holding the executable at
// "Contents/MacOS/<executable>" and the daemon inside a nested helper bundle. A build tree has no
// bundle: every program lies in one output folder, so the daemon is found next to the executable.

#include <filesystem>
#include <optional>
#include <string_view>

#include "orlume/environment/environment.hpp"

namespace orlume::app_bundle {

inline constexpr std::string_view daemon_executable_name = "orlume-desktop-daemon";

// The bundle folder that encloses `executable`: its parent is "MacOS", whose parent is "Contents",
// whose parent has the extension "app" (all compared byte for byte). Looks at the text only.
[[nodiscard]] std::optional<std::filesystem::path> bundle_of(const std::filesystem::path& executable);

// The daemon executable that belongs to `executable`: inside the nested helper bundle, or next to
// the executable when it is in no bundle. Looks at the text only.
[[nodiscard]] std::filesystem::path helper_executable(const std::filesystem::path& executable,
                                                      environment::Environment environment);

}  // namespace orlume::app_bundle
