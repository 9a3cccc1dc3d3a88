#pragma once
// The page's two ways to hand the diagnostics log to support: open its folder, or export one file.

#include <optional>
#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

// Creates the diagnostics folder when missing and opens it in the system's file browser.
Result<void, std::string> desktop_open_diagnostics(platform::App app);

// Asks where to save, then writes the "app" and "helper" logs there: true when a file was written,
// false when the player cancelled the dialog.
async::awaitable<Result<bool, std::string>> desktop_export_diagnostics(platform::App app);

// The local path a save dialog's answer names: an absolute path or a "file://" address.
std::optional<std::string> local_file_path(const std::string& chosen);

}  // namespace orlume::native
