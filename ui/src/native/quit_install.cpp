// The one place where a downloaded self-update is installed: during quit, after the daemon has
// stopped. Nothing relaunches afterwards; the next start runs the installed version.

#include <filesystem>
#include <system_error>

#include "orlume/app_bundle/bundle.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/diagnostics/log.hpp"
#include "orlume/native/quit_commands.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/updater/install.hpp"

namespace orlume::native::update {

namespace {

std::optional<Installing> take_ready_offer(const platform::App& app) {
  auto* updates = app.state<Updates>();
  if (updates == nullptr) return std::nullopt;
  std::lock_guard lock(updates->offers_mutex);
  return updates->offers.begin_install();
}

// The installed tree is the bundle that holds the running program.
Result<std::filesystem::path, std::string> install_tree() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fail(error.message());
  auto bundle = app_bundle::bundle_of(executable);
  if (!bundle) return fail(std::string("the running program is not inside an installed bundle"));
  return *bundle;
}

Result<void, std::string> install(const Installing& taken) {
  const auto tree = ORLUME_TRY(install_tree());
  auto installed = platform::updater::install(taken.bytes, tree);
  if (!installed) return fail(describe(installed.error()));
  return {};
}

}  // namespace

async::awaitable<void> install_on_quit(platform::App app, Desktop& desktop) {
  auto taken = take_ready_offer(app);
  if (!taken) co_return;
  co_await stop_helper(desktop);
  // Unpacking blocks on the disk: off the workers when the blocking pool is there.
  Result<void, std::string> outcome;
  if (auto* runtime = app.state<async::Runtime>()) {
    outcome = co_await runtime->post_blocking([&taken] { return install(*taken); });
  } else {
    outcome = install(*taken);
  }
  if (!outcome) log::error(kLogTarget, "update_install_failed", {{"error", outcome.error()}});
}

}  // namespace orlume::native::update
