#include "orlume/native/startup/window_hooks.hpp"

#include <string>
#include <variant>

#include "orlume/context/product.hpp"
#include "orlume/core/url.hpp"
#include "orlume/core/url/host_rules.hpp"
#include "orlume/crash/crash.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/game_checkout/commands.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/native/web_game/games.hpp"

namespace orlume::native {
namespace {

// Game windows close for real; the player closing one brings the main window back, and a destroyed
// one frees its game's entry.
void game_window_event(const platform::App& app, std::string_view label, const platform::WindowEvent& event) {
  if (std::holds_alternative<platform::window_event::CloseRequested>(event.kind)) show_main(app);
  if (std::holds_alternative<platform::window_event::Destroyed>(event.kind))
    web_game::window_destroyed(app, std::string(label));
}

void focus_gained(const platform::App& app, const platform::Window& window) {
  (void)window.change(platform::change::RequestAttention{});
  update::on_focus(app);
}

void end_raise_over_game(const platform::App& app, const platform::Window& window) {
  auto* desktop = app.state<Desktop>();
  if (desktop != nullptr && desktop->presented_over_game.exchange(false))
    (void)window.set_always_on_top(false);
}

}  // namespace

void route_window_event(const platform::App& app, std::string_view label, platform::WindowEvent& event) {
  if (label.starts_with(web_game::kWindowPrefix)) return game_window_event(app, label, event);
  if (auth::challenge::window_event(app, label, event)) return;
  if (purchase::window_event(app, label, event)) return;
  auto window = app.window(label);
  if (!window) return;
  if (std::holds_alternative<platform::window_event::Resized>(event.kind) && label == "main")
    return checkout::resize(app, *window);
  const auto* focused = std::get_if<platform::window_event::Focused>(&event.kind);
  const bool close_requested = std::holds_alternative<platform::window_event::CloseRequested>(event.kind);
  // The security check belongs to the main window: asked to close, it ends the check.
  auto* check = app.state<auth::challenge::Challenge>();
  if (close_requested && label == "main" && check != nullptr) (void)check->cancel(app);
  if (focused != nullptr && focused->focused) focus_gained(app, *window);
  if (close_requested) {
    event.prevent_close();
    (void)window->hide();
  }
  if (close_requested || (focused != nullptr && !focused->focused)) end_raise_over_game(app, *window);
}

void report_web_content_termination(const platform::App&, std::string_view) {
  crash::report_webview_failure(kWebContentTerminated);
}

// Nothing serves the http(s) form of the asset host on this platform, and a page loaded there would
// hold the window's bridge.
bool main_navigation_allowed(std::string_view text) {
  auto parsed = url::Url::parse(text);
  if (!parsed) return false;
  return parsed->scheme() == context::product::kAssetScheme && url::host_for_rules(*parsed) == "localhost";
}

}  // namespace orlume::native
