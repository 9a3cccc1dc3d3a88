// The setup step: runs once on the main thread inside the application build.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "orlume/context/product.hpp"
#include "orlume/core/log.hpp"
#include "orlume/core/secret.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/startup/menus.hpp"
#include "orlume/native/startup/startup.hpp"
#include "orlume/native/startup/tray_icon.hpp"
#include "orlume/native/startup/window_hooks.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/native/update/updates.hpp"

namespace orlume::native {
namespace {

// A second launch hands its arguments to the running instance and ends here, before any window
// or menu exists. When the hand-over fails for another reason this process starts normally.
// The arguments may hold an invitation link: each copy is wiped once used.
void claim_single_instance(const platform::App& app, const LaunchArguments& args) {
  std::error_code error;
  platform::LaunchRequest own{args, std::filesystem::current_path(error).string()};
  auto claimed = app.single_instance().claim(own, [app](platform::LaunchRequest launch) {
    second_launch(app, launch);
    wipe(launch.args);
  });
  wipe(own.args);
  if (!claimed) {
    log::warn(kStartupTarget, "single_instance_unavailable", {{"error", describe(claimed.error())}});
    return;
  }
  if (*claimed) return;
  std::fflush(nullptr);
  std::_Exit(0);  // nothing of this process is worth tearing down
}

// Registers the login item again with the program's current location; only when it is on.
void refresh_login_item(const platform::App& app) {
  auto enabled = app.autostart().is_enabled();
  if (!enabled || !*enabled) return;
  if (auto again = app.autostart().enable(); !again)
    log::warn(kStartupTarget, "login_startup_refresh_failed", {{"error", describe(again.error())}});
}

}  // namespace

std::optional<std::filesystem::path> local_data_folder() {
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return base / context::product::kBundleIdentifier;
}

bool starts_visible(std::span<const std::string> args,
                    const std::optional<std::filesystem::path>& local_data) {
  std::error_code error;
  if (local_data && std::filesystem::remove(*local_data / update::kMarkerName, error)) return true;
  for (const auto& arg : args)
    if (arg == kBackgroundArgument) return false;
  return true;
}

platform::WindowSpec main_window_spec() {
  return platform::WindowSpec{.label = std::string(kMainWindow),
                              .title = std::string(context::product::kName),
                              .url = std::string(context::product::kMainPageUrl),
                              .width = 1180,
                              .height = 800,
                              .min_width = 760,
                              .min_height = 560,
                              .visible = true,
                              .decorations = false,
                              .resizable = true};
}

platform::PlatformResult<void> setup(const platform::App& app, const Launch& launch) {
  claim_single_instance(app, launch.args);
  ORLUME_TRY(app.menus().set_app_menu(native_menu(context::product::kVersion)));
  platform::WindowSpec spec = main_window_spec();
  spec.visible = starts_visible(launch.args, launch.local_data);
  spec.navigation_allowed = &main_navigation_allowed;
  ORLUME_TRY(app.create_window(std::move(spec)));
  refresh_login_item(app);
  ORLUME_TRY(app.menus().set_tray(tray_spec(launch.local_data)));
  if (launch.background_work) analytics::setup(app, launch.args);
  if (!launch.args.empty()) open_links(app, std::span(launch.args).subspan(1));
  if (launch.background_work) update::start_loop(app);
  return {};
}

}  // namespace orlume::native
