/*
 * Gathers configuration, package info, manifests and the authority resolved from them, then moves
 * the parts into one ApplicationContext.
 */
#include "orlume/context/context.hpp"

namespace orlume::context {

Result<ApplicationContext, ContextError> build_context(AssetTable assets) {
  auto config = ORLUME_TRY(build_configuration());
  auto package_info = ORLUME_TRY(build_package_info());
  auto all_manifests = manifests();
  // Resolved ahead of the moves below, since it reads config.capabilities.
  auto authority = ORLUME_TRY(Authority::resolve(config.capabilities, all_manifests));
  return ApplicationContext{std::move(config), std::move(package_info), assets, std::move(all_manifests),
                            std::make_shared<const Authority>(std::move(authority))};
}

}  // namespace orlume::context
