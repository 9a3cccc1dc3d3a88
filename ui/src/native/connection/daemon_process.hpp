#pragma once
// Starting the daemon executable that belongs to this program.

#include <filesystem>

#include "orlume/core/io_error.hpp"
#include "orlume/native/connection/helper.hpp"

namespace orlume::native::connection {

// Starts the daemon next to (or inside the bundle of) the running executable with exactly
// "--data-dir" and `directory`, a piped standard input and the output discarded, and a waiter
// thread that raises the helper's exit flag when the process ends.
IoResult<Helper> start_daemon(const std::filesystem::path& directory);

}  // namespace orlume::native::connection
