#pragma once
// What the framework's app plugin answers the page: the package's name and version and the bundle
// identifier, taken from the configuration.

#include <optional>

#include "orlume/context/configuration.hpp"
#include "orlume/platform/app_info.hpp"

namespace orlume::native {

[[nodiscard]] platform::AppInfo app_identity(const context::Configuration& config,
                                             const context::PackageInfo& package);

// The same from the compiled-in configuration, for wiring that runs without a built context
// (tests); nothing when that configuration does not build.
[[nodiscard]] const std::optional<platform::AppInfo>& compiled_app_identity();

}  // namespace orlume::native
