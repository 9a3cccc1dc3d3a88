// Installing a taken offer and relaunching into it.

#include "orlume/native/update/install.hpp"

#include <cstdio>

#include "orlume/app_bundle/bundle.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/core/log.hpp"
#include "orlume/platform/updater/install.hpp"

namespace orlume::native::update {

namespace {

// Replaces the bundle that holds the running program with the taken package. Each failure comes
// back as text, and nothing is installed unless the program's bundle was found.
Result<void, std::string> install_now(const std::filesystem::path& program, const Installing& taken) {
  if (program.empty()) return fail(std::string("the running program is unknown"));
  auto tree = app_bundle::bundle_of(program);
  if (!tree) return fail(std::string("the running program is not inside an installed bundle"));
  auto installed = platform::updater::install(taken.bytes, *tree);
  if (!installed) return fail(describe(installed.error()));
  return {};
}

}  // namespace

// The taken offer is held by reference across the wait, so the caller must keep it alive until the
// result arrives.
async::awaitable<Result<void, std::string>> install(platform::App app, const Installing& taken) {
  auto* updates = app.state<Updates>();
  if (updates == nullptr) co_return fail(std::string("self-update is not set up"));
  const std::filesystem::path program = updates->config.program;
  auto* runtime = app.state<async::Runtime>();
  // Without a runtime the install runs on the calling thread and blocks it.
  if (runtime == nullptr) co_return install_now(program, taken);
  auto outcome = co_await runtime->post_blocking([&] { return install_now(program, taken); });
  co_return outcome;
}

// Only records the program to start; relaunch_if_requested does the starting.
void request_relaunch(Updates& updates) {
  std::lock_guard lock(updates.relaunch_mutex);
  updates.relaunch = updates.config.program;
}

void relaunch_if_requested(Updates& updates) {
  std::optional<std::filesystem::path> program;
  {
    std::lock_guard lock(updates.relaunch_mutex);
    // Taking the request also clears it, so a second call starts nothing.
    program = std::exchange(updates.relaunch, std::nullopt);
  }
  if (!program) return;
  // Writes out every open output stream before the program is started again.
  std::fflush(nullptr);
  // Launch arguments are not passed on: their links were followed already, and the relaunch
  // marker shows the window even after a background start.
  auto started = platform::updater::relaunch(*program, {});
  if (!started) log::error(kLogTarget, "update_relaunch_failed", {{"error", describe(started.error())}});
}

}  // namespace orlume::native::update
