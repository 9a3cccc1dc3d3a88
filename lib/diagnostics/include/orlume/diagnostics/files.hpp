#pragma once
// Where the log files live and how they are named: "c.log" is written, "c.1.log" to "c.4.log" are
// older (the lower the number, the more recent), c being the component ("app", "helper").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/io_error.hpp"

namespace orlume::diagnostics {

inline constexpr unsigned kOlderFiles = 4;

// base / "diagnostics".
std::filesystem::path directory(const std::filesystem::path& base);
// "c.log" for n = 0, "c.n.log" otherwise.
std::filesystem::path file_path(const std::filesystem::path& dir, std::string_view component, unsigned n);
// The existing regular files of the component, oldest first.
std::vector<std::filesystem::path> files_oldest_first(const std::filesystem::path& dir,
                                                      std::string_view component);

// Creates dir and any missing parent with mode 0700; existing folders keep their mode.
IoResult<void> create_private_directories(const std::filesystem::path& dir);

// The user's home directory ($HOME, else the password database), invalid UTF-8 replaced.
std::optional<std::string> home();

}  // namespace orlume::diagnostics
