/*
 * Brings the main window above a game, noting this in Desktop first; each window step is tried
 * even if an earlier one failed.
 */
#include "orlume/native/kit/desktop.hpp"
#include "orlume/native/links/delivery.hpp"

namespace orlume::native {

void present_over_game(const platform::App& app) {
  auto window = app.window(kMainWindow);
  if (!window) return;
  if (auto* desktop = app.state<Desktop>()) desktop->presented_over_game = true;
  (void)window->set_always_on_top(true);
  (void)window->show();
  (void)window->unminimize();
  (void)window->focus();
}

}  // namespace orlume::native
