#pragma once
// Writing whole files with the system's calls, every failure as an IoError from errno.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume {

// Writes all of `bytes` to the descriptor, resuming after interruptions; a write that takes nothing
// is WriteZero.
[[nodiscard]] IoResult<void> write_all(int fd, std::string_view bytes);

// Creates or truncates `path` with `mode` and writes `bytes` to it.
[[nodiscard]] IoResult<void> write_file(const std::filesystem::path& path, std::string_view bytes,
                                        mode_t mode = 0600);

}  // namespace orlume
