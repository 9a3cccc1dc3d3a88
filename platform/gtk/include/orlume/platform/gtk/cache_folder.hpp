#pragma once
// The program's own cache folder. WebKit binds the user's cache folder, read-write, into every
// sandboxed web process; pointed at a private folder of the program's, a web process reaches this
// program's caches only, never other programs' (their font, shader and media caches, which programs
// outside any sandbox read back).

#include <filesystem>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::platform::gtk {

// "<the user's cache folder>/<name>" ($XDG_CACHE_HOME when it is an absolute path, else
// $HOME/.cache; a folder already called <name> is the program's own, inherited), made 0700 (an
// existing one narrowed), then named in XDG_CACHE_HOME for this process and every process it
// starts. Call it before GLib first reads the cache folder: before GTK starts, and before any
// thread that might read the environment.
[[nodiscard]] IoResult<std::filesystem::path> use_own_cache_folder(std::string_view name);

}  // namespace orlume::platform::gtk
