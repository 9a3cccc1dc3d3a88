/*
 * Builds the platform's application identity from the configuration and the package information.
 */
#include "orlume/native/startup/app_identity.hpp"

namespace orlume::native {

platform::AppInfo app_identity(const context::Configuration& config, const context::PackageInfo& package) {
  return platform::AppInfo{
      .name = package.name, .version = package.version.text(), .identifier = config.identifier};
}

const std::optional<platform::AppInfo>& compiled_app_identity() {
  // Built on the first call and kept for the process, an empty result included: a failed read is
  // not tried again.
  static const std::optional<platform::AppInfo> identity = []() -> std::optional<platform::AppInfo> {
    auto config = context::build_configuration();
    auto package = context::build_package_info();
    if (!config || !package) return std::nullopt;
    return app_identity(*config, *package);
  }();
  return identity;
}

}  // namespace orlume::native
