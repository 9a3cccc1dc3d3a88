#pragma once
// One plain-text file for support: the "app" and "helper" logs, oldest file first, redacted again.

#include <filesystem>
#include <optional>
#include <string>

#include "orlume/core/io_error.hpp"

namespace orlume::diagnostics {

inline constexpr std::string_view kExportHeader = "Orlume Games diagnostics\n";

// Writes the export of the control directory `base` to `out`, replacing its content. Reads the log
// files only; a log file that cannot be opened is skipped, one with an unreadable line is cut there.
IoResult<void> export_logs(const std::filesystem::path& base, const std::filesystem::path& out);
// The same with the home directory to hide given.
IoResult<void> export_logs(const std::filesystem::path& base, const std::filesystem::path& out,
                           const std::optional<std::string>& home);

}  // namespace orlume::diagnostics
