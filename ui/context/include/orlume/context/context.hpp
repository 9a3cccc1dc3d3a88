#pragma once
// The application context: everything fixed at build time that start-up hands to the framework.
// It is built once, on a thread of its own with an 8 MiB stack, while the starting thread waits.

#include <cstddef>
#include <memory>

#include "orlume/context/asset_table.hpp"
#include "orlume/context/authority.hpp"
#include "orlume/context/capabilities.hpp"
#include "orlume/context/configuration.hpp"
#include "orlume/context/error.hpp"
#include "orlume/core/result.hpp"

namespace orlume::context {

struct ApplicationContext {
  Configuration config;
  PackageInfo package_info;
  AssetTable assets;
  Manifests manifests;
  std::shared_ptr<const Authority> command_authority;
};

// The builder: constructs every value, parses the texts that need parsing, resolves the authority.
[[nodiscard]] Result<ApplicationContext, ContextError> build_context(AssetTable assets);

inline constexpr std::size_t kContextStackSize = std::size_t{8} * 1024 * 1024;
inline constexpr int kContextFailureStatus = 101;

using ContextBuilder = Result<ApplicationContext, ContextError> (*)(AssetTable);

// Runs builder on a new thread with an 8 MiB stack and waits for it. Fails with
// "unable to create thread with 8MiB stack: <reason>" when the thread cannot be made, and with
// the builder's own failure (an error value or an escaped exception) otherwise.
[[nodiscard]] Result<ApplicationContext, ContextError> build_on_context_thread(
    AssetTable assets, ContextBuilder builder = &build_context);

// Start-up's form: the context, or one line on standard error and exit status 101.
[[nodiscard]] ApplicationContext context_or_exit(AssetTable assets, ContextBuilder builder = &build_context);

}  // namespace orlume::context
