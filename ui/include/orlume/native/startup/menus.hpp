#pragma once
// The application menu, the tray menu and the hook their custom items reach.
//
// Linux has no application menu of the macOS kind. The application submenu keeps "About Orlume
// Games" (a message dialog with the name and version) and "Quit Orlume Games" on Ctrl+Q; Services,
// Hide, Hide Others and Show All have no counterpart and are left out. The Edit submenu is left out
// too: the web view already answers the editing shortcuts and offers them in its context menu. The
// Window submenu's Minimize, Maximize, Fullscreen and Close Window act on the main window.

#include <string_view>
#include <vector>

#include "orlume/platform/app.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::native {

inline constexpr std::string_view kShowMenuItem = "show-orlume";
inline constexpr std::string_view kAboutMenuItem = "about-orlume";
inline constexpr std::string_view kMinimizeMenuItem = "window-minimize";
inline constexpr std::string_view kMaximizeMenuItem = "window-maximize";
inline constexpr std::string_view kFullscreenMenuItem = "window-fullscreen";
inline constexpr std::string_view kCloseWindowMenuItem = "window-close";

[[nodiscard]] std::vector<platform::MenuItem> native_menu(std::string_view version);
// "Open Orlume Games", "Quit Orlume Games".
[[nodiscard]] std::vector<platform::MenuItem> tray_menu();

// "show-orlume": the main window comes forward; "quit-orlume": a quit request; the About and
// Window items as above; any other identifier: nothing.
void on_menu_event(const platform::App& app, std::string_view id);

}  // namespace orlume::native
