#pragma once
// Installing a verified package: a gzip-compressed tar archive of the whole install tree. It is
// unpacked beside the tree and swapped in with one atomic rename, so the tree is always either the
// old one or the new one; the old one is removed afterwards. After the event loop has ended,
// `relaunch` replaces the running process with the installed program.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/platform/updater/error.hpp"

namespace orlume::platform::updater {

UpdaterResult<void> install(std::string_view package, const std::filesystem::path& tree);

// Executes `program` with `arguments` in place of this process; returns only on failure.
UpdaterResult<void> relaunch(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace orlume::platform::updater
