#pragma once
// The page may only navigate to files inside the folder that holds it, judged after symbolic links
// are resolved, so a link inside the folder that points outside it is refused too.

#include <filesystem>
#include <string_view>

namespace orlume::checkout_presenter {

// The folder with symbolic links resolved and the path made standard.
[[nodiscard]] std::filesystem::path resolve_assets(const std::filesystem::path& folder);

// True only for a file URL (no host other than localhost) whose resolved path lies inside
// `resolved_assets` ("folder/..."), which the folder itself does not.
[[nodiscard]] bool navigation_allowed(std::string_view url, const std::filesystem::path& resolved_assets);

}  // namespace orlume::checkout_presenter
