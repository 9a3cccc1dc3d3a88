/*
 * Asks the page to confirm a quit, falls back to a native dialog when the page stays silent, and
 * carries out the quit. request_quit raises a generation number and starts a timed wait;
 * desktop_quit_shown acknowledges the current generation. When the time is up, an unacknowledged
 * generation brings up the dialog.
 */
#include "orlume/native/shell/quit_commands.hpp"

#include "orlume/core/log.hpp"
#include "orlume/native/connection/neighbours.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/update/install.hpp"

namespace orlume::native {

void desktop_quit_shown(Desktop& desktop) {
  const std::uint64_t generation = desktop.quit_generation.load();
  std::uint64_t acknowledged = desktop.quit_acknowledged.load();
  // A failed exchange reloads acknowledged, so the loop stops once another thread has stored the
  // same or a higher generation.
  while (acknowledged < generation &&
         !desktop.quit_acknowledged.compare_exchange_weak(acknowledged, generation)) {
  }
}

std::uint64_t raise_quit_generation(Desktop& desktop) {
  return desktop.quit_generation.fetch_add(1) + 1;
}

// One acknowledgement covers earlier requests too: with 5 acknowledged, the waits for 4 and 5 end
// quietly and the wait for 6 asks natively.
bool quit_unacknowledged(const Desktop& desktop, std::uint64_t generation) {
  return desktop.quit_acknowledged.load() < generation;
}

void request_quit(const platform::App& app) {
  show_main(app);
  auto* desktop = app.state<Desktop>();
  if (desktop == nullptr) return;
  // Raised before the event is sent, so a page that answers the event acknowledges this request.
  const std::uint64_t generation = raise_quit_generation(*desktop);
  spawn_on_runtime(app, quit_request_wait(app, generation), "quit_request_wait");
}

async::awaitable<void> quit_request_wait(platform::App app, std::uint64_t generation) {
  (void)emit(app, kMainWindow, kQuitRequestedEvent);
  async::asio::steady_timer timer(co_await async::asio::this_coro::executor, kQuitAcknowledgeLimit);
  (void)co_await timer.async_wait(async::use_tuple);
  finish_quit_wait(app, generation);
}

void finish_quit_wait(const platform::App& app, std::uint64_t generation) {
  auto* desktop = app.state<Desktop>();
  if (desktop != nullptr && quit_unacknowledged(*desktop, generation)) ask_quit_natively(app);
}

void ask_quit_natively(const platform::App& app) {
  auto* desktop = app.state<Desktop>();
  // The exchange lets one dialog through at a time; the answer clears the flag, so a later request
  // can ask again.
  if (desktop == nullptr || desktop->native_dialog_shown.exchange(true)) return;
  platform::MessageDialog dialog{
      .title = "Quit Orlume Games?",
      .message = "Orlume Games is not responding. Quitting also stops any game that is running.",
      .buttons = {"Quit", "Reload window", "Cancel"}};
  app.dialogs().message(std::move(dialog), [app, desktop](std::optional<std::string> answer) {
    desktop->native_dialog_shown = false;
    // Cancel, or no answer at all, changes nothing.
    if (answer == "Quit") {
      spawn_on_runtime(app, quit(app), "quit");
    } else if (answer == "Reload window") {
      if (auto main = app.window(kMainWindow)) (void)main->reload();
    }
  });
}

async::awaitable<Result<void, std::string>> desktop_quit(platform::App app) {
  co_await quit(app);
  co_return Result<void, std::string>{};
}

// The checkout closes first, then a waiting update is installed, then the helper is released. The
// process exits only after these steps and after their lock is let go.
async::awaitable<void> quit(platform::App app) {
  auto* desktop = app.state<Desktop>();
  if (desktop == nullptr) co_return;
  desktop->quitting = true;
  {
    // A second quit waits here rather than exiting in the middle of the first one's install.
    auto steps = co_await desktop->quit_steps.lock();
    co_await neighbours(app).checkout_close(app);
    co_await update::install_on_quit(app);
    if (auto* link = app.state<DaemonLink>()) {
      auto helper = co_await link->helper.lock();
      helper->reset();
    }
  }
  app.exit(0);
}

}  // namespace orlume::native
