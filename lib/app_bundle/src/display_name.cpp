/*
 * Renames a bundle folder from the data name to the display name and works out where the running
 * executable's path then lies. Every check comes before the rename, and the new path is put
 * together from text afterwards.
 */
#include "orlume/app_bundle/display_name.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "lexical_path.hpp"
#include "orlume/app_bundle/bundle.hpp"

namespace orlume::app_bundle {
namespace {

// Anything there, a dangling symbolic link included, takes the name. A failed look counts as free.
bool name_taken(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

IoResult<void> rename_folder(const std::filesystem::path& from, const std::filesystem::path& to) {
  // `errno` has to be read before another call can overwrite it.
  if (std::rename(from.c_str(), to.c_str()) != 0) return fail(IoError::from_errno(errno));
  return {};
}

IoResult<std::optional<std::filesystem::path>> adopt_display_name(const std::filesystem::path& executable,
                                                                  environment::Environment environment,
                                                                  const Rename& rename) {
  const auto bundle = bundle_of(executable);
  if (!bundle) return std::nullopt;
  const detail::LexicalPath old_bundle(bundle->native());
  const std::string earlier_name = std::string(environment.data_name()) + ".app";
  // The whole name must match, so a bundle that was already renamed stops here on the next run.
  if (old_bundle.file_name() != earlier_name) return std::nullopt;

  // The components below the bundle, such as "Contents", "MacOS" and the executable's name, to be
  // put back under the new folder.
  const auto inside_bundle = detail::LexicalPath(executable.native()).after(old_bundle);
  if (!inside_bundle) return std::nullopt;

  const detail::LexicalPath target =
      old_bundle.with_file_name(std::string(environment.display_name()) + ".app");
  // Must come before the rename, because a POSIX rename can replace an existing empty folder.
  if (name_taken(target.to_path())) return std::nullopt;
  // A failure leaves the function here, so the path below is only built for a folder that has
  // moved.
  ORLUME_TRY(rename(old_bundle.to_path(), target.to_path()));

  std::filesystem::path moved = target.to_path();
  for (const std::string& component : *inside_bundle) moved /= component;
  return moved;
}

}  // namespace orlume::app_bundle
