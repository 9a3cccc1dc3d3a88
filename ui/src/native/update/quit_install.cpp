// The orderly quit's install of a downloaded self-update, after the daemon has stopped. Nothing
// relaunches afterwards; the next start runs the installed version.

#include "orlume/core/log.hpp"
#include "orlume/native/connection/connect.hpp"
#include "orlume/native/update/install.hpp"
#include "orlume/native/update/updates.hpp"

namespace orlume::native::update {

namespace {

std::optional<Installing> take_ready_offer(const platform::App& app) {
  auto* updates = app.state<Updates>();
  if (updates == nullptr) return std::nullopt;
  std::lock_guard lock(updates->offers_mutex);
  return updates->offers.begin_install();
}

}  // namespace

async::awaitable<void> install_on_quit(platform::App app) {
  auto taken = take_ready_offer(app);
  if (!taken) co_return;
  if (auto* link = app.state<DaemonLink>()) co_await stop_helper(*link);
  auto outcome = co_await install(app, *taken);
  if (!outcome) log::error(kLogTarget, "update_install_failed", {{"error", outcome.error()}});
}

}  // namespace orlume::native::update
