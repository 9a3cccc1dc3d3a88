// The restart road: take the ready offer, refuse while a game may run, stop the daemon, install,
// and let the event loop end so the installed program can start. A failed install puts everything
// back except the daemon, which the page reconnects.

#include <filesystem>
#include <system_error>

#include "orlume/core/log.hpp"
#include "orlume/native/connection/connect.hpp"
#include "orlume/native/connection/neighbours.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/native/update/commands.hpp"
#include "orlume/native/update/install.hpp"
#include "orlume/native/update/updates.hpp"

namespace orlume::native::update {

namespace {

std::optional<Installing> begin_install(Updates& updates) {
  std::lock_guard lock(updates.offers_mutex);
  return updates.offers.begin_install();
}

void restore(Updates& updates, Installing taken) {
  std::lock_guard lock(updates.offers_mutex);
  (void)updates.offers.restore(std::move(taken));
}

void remove_marker(const std::optional<std::filesystem::path>& marker) {
  if (!marker) return;
  std::error_code ignored;
  std::filesystem::remove(*marker, ignored);
}

}  // namespace

async::awaitable<Result<void, Problem>> restart(platform::App app) {
  auto* updates = app.state<Updates>();
  if (updates == nullptr) co_return fail(Problem::unavailable);
  auto taken = begin_install(*updates);
  if (!taken) co_return fail(Problem::unavailable);
  if (co_await game_running()) {
    restore(*updates, std::move(*taken));
    co_return fail(Problem::game_running);
  }

  auto* desktop = app.state<Desktop>();
  // From here an exit request passes the run-event hook.
  if (desktop != nullptr) desktop->quitting = true;
  co_await neighbours(app).checkout_invalidate(app);
  const auto marker = mark_relaunch(app);
  if (auto* link = app.state<DaemonLink>()) co_await stop_helper(*link);
  auto installed = co_await install(app, *taken);
  if (!installed) {
    log::error(kLogTarget, "update_install_failed", {{"error", installed.error()}});
    remove_marker(marker);
    if (desktop != nullptr) desktop->quitting = false;
    restore(*updates, std::move(*taken));
    co_return fail(Problem::unavailable);
  }
  request_relaunch(*updates);
  app.exit(0);
  co_return Result<void, Problem>{};
}

}  // namespace orlume::native::update
