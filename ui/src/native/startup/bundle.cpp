// The bundle's display name: rename once, then hand over to the renamed bundle's program.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "orlume/app_bundle/display_name.hpp"
#include "orlume/core/log.hpp"
#include "orlume/core/spawn_actions.hpp"
#include "orlume/native/startup/startup.hpp"

namespace orlume::native {
namespace {

// `program` with these arguments after its path.
std::vector<std::string> with_arguments(const std::filesystem::path& program, const LaunchArguments& args) {
  std::vector<std::string> argv{program.string()};
  if (!args.empty()) argv.insert(argv.end(), args.begin() + 1, args.end());
  return argv;
}

// The bundle folder three levels above an executable ("X.app/Contents/MacOS/program").
std::optional<std::filesystem::path> bundle_folder(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable;
  for (int level = 0; level < 3; ++level) {
    if (!folder.has_relative_path() || folder.parent_path() == folder) return std::nullopt;
    folder = folder.parent_path();
  }
  if (!folder.has_relative_path()) return std::nullopt;
  return folder;
}

void rename_back(const std::filesystem::path& renamed_executable,
                 const std::filesystem::path& old_executable) {
  auto from = bundle_folder(renamed_executable);
  auto to = bundle_folder(old_executable);
  if (from && to) (void)app_bundle::rename_folder(*from, *to);
}

}  // namespace

void adopt_bundle_display_name(const LaunchArguments& args) {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  auto adopted = app_bundle::adopt_display_name(executable, environment::Environment::Production);
  if (!adopted) {
    log::warn(kStartupTarget, "app_rename_skipped", {{"error", describe(adopted.error())}});
    return;
  }
  if (!*adopted) return;
  // Inheriting the standard streams and no other descriptor.
  auto started = start_detached(with_arguments(**adopted, args));
  if (started) {
    std::fflush(nullptr);
    std::_Exit(0);
  }
  log::error(kStartupTarget, "app_rename_relaunch_failed", {{"error", started.error()}});
  rename_back(**adopted, executable);
}

}  // namespace orlume::native
