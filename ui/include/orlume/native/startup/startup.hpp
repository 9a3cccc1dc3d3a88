#pragma once
// How the desktop application comes up: crash reporting and the diagnostics log, the bundle's
// display name, the context built on its own thread, the application's wiring (application.hpp) on
// the GTK backend, and the setup step that opens window "main" and the tray.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/result.hpp"
#include "orlume/native/kit/launch.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/error.hpp"

namespace orlume::native {

inline constexpr std::string_view kStartupTarget = "orlume_desktop_ui::native::startup";
inline constexpr std::string_view kTrayId = "orlume-menu-bar";

// The process's arguments, program path first.
using LaunchArguments = std::vector<std::string>;

// What a launch of the wiring chooses; the GTK program, orlume-probe and the tests differ only here
// and in the backend.
struct Launch {
  // A deep link among them is opened; "--background" keeps window "main" hidden.
  LaunchArguments args;
  // The application's local-data folder: the tray icon's file and the relaunch marker. None: the
  // theme's icon stands in and no marker is looked for.
  std::optional<std::filesystem::path> local_data;
  // The work that reaches the network on its own: the self-update loop with its checks on focus,
  // and analytics with its sender. The program starts it; orlume-probe and the tests do not.
  bool background_work = false;
};

// Runs the application until its loop ends; the exit status, or the error of building it.
[[nodiscard]] Result<int, std::string> run(LaunchArguments args);

// The per-user local data folder joined with the bundle identifier; none without $XDG_DATA_HOME
// and $HOME.
[[nodiscard]] std::optional<std::filesystem::path> local_data_folder();

// Whether window "main" starts visible: yes when the relaunch marker in `local_data` could be
// removed, else unless an argument (program path included) is exactly "--background".
[[nodiscard]] bool starts_visible(std::span<const std::string> args,
                                  const std::optional<std::filesystem::path>& local_data);

// Window "main" on the main page, undecorated and resizable.
[[nodiscard]] platform::WindowSpec main_window_spec();

// The setup step: the app menu, window "main", the login item refresh, the tray, the launch's link
// and, with background work, analytics and the self-update loop.
[[nodiscard]] platform::PlatformResult<void> setup(const platform::App& app, const Launch& launch);

// A bundle still named after the data name takes the display name; then the renamed bundle's
// program is started with the same arguments and this process ends. Returns when start-up goes on.
void adopt_bundle_display_name(const LaunchArguments& args);

}  // namespace orlume::native
