/*
 * Climbs from an executable's path to the bundle folder around it, and builds the daemon's path
 * from what it finds. `helper_executable` asks `bundle_of` first, and its answer decides between
 * the nested helper and a neighbouring file.
 */
#include "orlume/app_bundle/bundle.hpp"

#include <string>

#include "lexical_path.hpp"

namespace orlume::app_bundle {
namespace {

// A path without a file name, such as one ending in "..", compares unequal to every name.
bool named(const detail::LexicalPath& path, std::string_view name) {
  return path.file_name() == name;
}

}  // namespace

std::optional<std::filesystem::path> bundle_of(const std::filesystem::path& executable) {
  const auto macos = detail::LexicalPath(executable.native()).parent();
  if (!macos) return std::nullopt;
  const auto contents = macos->parent();
  if (!contents) return std::nullopt;
  const auto bundle = contents->parent();
  if (!bundle) return std::nullopt;
  // "/A/X.app/Contents/MacOS/x" gives "/A/X.app"; a folder called "app" has no extension and is
  // refused.
  if (!named(*macos, "MacOS") || !named(*contents, "Contents") || bundle->extension() != "app") {
    return std::nullopt;
  }
  return bundle->to_path();
}

std::filesystem::path helper_executable(const std::filesystem::path& executable,
                                        environment::Environment environment) {
  const auto bundle = bundle_of(executable);
  // Outside a bundle only the last component changes: "/out/x" gives "/out/orlume-desktop-daemon".
  if (!bundle)
    return detail::LexicalPath(executable.native()).with_file_name(daemon_executable_name).to_path();
  const std::string helper_bundle = std::string(environment.display_name()) + " Helper.app";
  return *bundle / "Contents" / "Helpers" / helper_bundle / "Contents" / "MacOS" / daemon_executable_name;
}

}  // namespace orlume::app_bundle
