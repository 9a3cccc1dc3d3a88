#pragma once
// Self-update: the managed state `Updates`, the update loop with its throttle, the check that
// fetches the manifest and downloads and verifies the package, and the announcements to the page.
//
// The wiring registers `Updates` and the async runtime as managed state; the program's setup step
// calls `start_loop`, and the window-event hook calls `on_focus` when a window gains focus.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/update/available.hpp"
#include "orlume/native/update/offer.hpp"
#include "orlume/native/update/schedule.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/updater/error.hpp"
#include "orlume/platform/updater/updater.hpp"

namespace orlume::native::update {

inline constexpr std::string_view kLogTarget = "orlume_desktop_ui::native::update";
inline constexpr std::string_view kMarkerName = "show-after-update";

// The manifest address of an update service origin.
[[nodiscard]] std::string manifest_address(std::string_view origin);

struct Config {
  // The application's package version.
  std::string running_version;
  // Updater settings; every check sets the key and the one endpoint below over them.
  platform::updater::Settings settings;
  std::string public_key;
  std::string manifest_url;
  // The application's own local-data folder (the relaunch marker); empty when it has none.
  std::filesystem::path local_data;
  // The running program. An update replaces the bundle around it and relaunches it; empty or
  // outside a bundle (a build tree), nothing can be installed.
  std::filesystem::path program;
  std::function<std::chrono::system_clock::time_point()> wall_clock = [] {
    return std::chrono::system_clock::now();
  };
  std::function<std::chrono::steady_clock::time_point()> monotonic_clock = [] {
    return std::chrono::steady_clock::now();
  };
  // Records the analytics event of a ready update, when analytics is there.
  std::function<void(std::string_view version)> update_ready;
};

using Offers = offer::Offers<platform::updater::Update, Details>;
using Installing = offer::Installing<platform::updater::Update, Details>;

struct Updates {
  explicit Updates(Config config) : config(std::move(config)) {}

  const Config config;
  std::mutex offers_mutex;
  Offers offers;
  std::mutex schedule_mutex;
  Schedule schedule;
  std::atomic<bool> checking{false};
  // Raised by start_loop: checks on focus run only alongside the loop.
  std::atomic<bool> looping{false};
  // Set by a restart whose install succeeded: the program to start once the event loop has ended.
  std::mutex relaunch_mutex;
  std::optional<std::filesystem::path> relaunch;
};

using CheckResult = Result<void, platform::updater::Error>;

// Starts `start` on the application's runtime once, when `Updates` is registered and this build
// updates itself (`self_updating`).
void start_loop(const platform::App& app);
// A window gained focus: starts `focused` on the runtime while the loop runs.
void on_focus(const platform::App& app);

// Runs `scheduled` (not focused), then sleeps 60 s, forever.
async::awaitable<void> start(platform::App app);
// One `scheduled` for a window that gained focus.
async::awaitable<void> focused(platform::App app);
// One check when the throttle allows; keeps the failure count and logs "update_check_failed".
async::awaitable<void> scheduled(platform::App app, bool focused);
// Asks the manifest and, for a newer release, downloads and verifies its package while announcing
// its progress. One check at a time: a second one returns success at once.
async::awaitable<CheckResult> check(platform::App app);

// The current offer with the phase of its package, or none.
[[nodiscard]] std::optional<Available> offered(const platform::App& app);
// Emits "desktop-update" to web view "main" with the record, or null; a failure is ignored.
void announce(const platform::App& app, const std::optional<Available>& available);
// Writes the empty "show-after-update" marker into the local-data folder; its path, or none.
[[nodiscard]] std::optional<std::filesystem::path> mark_relaunch(const platform::App& app);

}  // namespace orlume::native::update
