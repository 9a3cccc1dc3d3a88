#pragma once
// The tray icon: a 36 x 36 grey-scale many-pointed star drawn by the program itself, written once
// as a PNG file for the status area (which takes images by file), with the tray menu.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "orlume/platform/services.hpp"

namespace orlume::native {

inline constexpr int kTrayIconSize = 36;
using TrayPixels = std::array<std::uint8_t, kTrayIconSize * kTrayIconSize * 4>;  // RGBA, 5,184 bytes

[[nodiscard]] const TrayPixels& tray_icon_pixels();
// The pixels as a PNG file's bytes (stored, uncompressed deflate: the image is tiny).
[[nodiscard]] std::string tray_icon_png();

// "orlume-menu-bar" with the tooltip "Orlume Games" and the tray menu. The icon is written into
// `folder` when it can be; otherwise the theme's generic application icon stands in.
[[nodiscard]] platform::TraySpec tray_spec(const std::optional<std::filesystem::path>& folder);

}  // namespace orlume::native
