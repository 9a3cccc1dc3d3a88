/*
 * Picks a per-user folder for sockets and locks: under XDG_RUNTIME_DIR when that is absolute,
 * otherwise in /tmp with the user id appended, as in `/tmp/name-1000`, so users do not collide.
 */
#include <unistd.h>

#include <cstdlib>

#include "orlume/platform/gtk/single_instance.hpp"
#include "private_folder.hpp"

namespace orlume::platform::gtk {

IoResult<std::filesystem::path> runtime_folder(std::string_view name) {
  std::filesystem::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') {
    folder = std::filesystem::path(runtime) / std::string(name);
  } else {
    folder = std::filesystem::path("/tmp") / (std::string(name) + "-" + std::to_string(::getuid()));
  }
  ORLUME_TRY(private_folder(folder, OpenToOthers::refuse));
  return folder;
}

}  // namespace orlume::platform::gtk
