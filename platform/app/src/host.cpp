/*
 * Passes what the backend reports, such as page calls, loads, window and menu events, on to the
 * core's rules and the application's hooks.
 */
#include "app_core.hpp"

namespace orlume::platform {

void Host::page_call(PageCall call) const {
  core_->dispatch(std::move(call));
}

void Host::page_loaded(std::string_view webview, std::string_view url) const {
  core_->page_loaded(webview, url);
}

bool Host::window_event(std::string_view window, WindowEvent event) const {
  // True means the core has already had the backend destroy the window; false means the hook kept
  // it or the label is unknown. Other events return true.
  if (std::holds_alternative<window_event::CloseRequested>(event.kind)) return core_->request_close(window);
  if (std::holds_alternative<window_event::Destroyed>(event.kind)) {
    core_->window_destroyed(window);
    return true;
  }
  core_->run_window_hook(window, event);
  return true;
}

void Host::menu_event(std::string_view id) const {
  if (core_->hooks.menu_event) core_->hooks.menu_event(App(core_->shared_from_this()), id);
}

bool Host::wants_bridge(std::string_view webview) const {
  // Without a bridge hook, no view gets the bridge.
  return core_->hooks.bridge && core_->hooks.bridge(webview);
}

void Host::web_content_terminated(std::string_view webview) const {
  if (core_->hooks.web_content_terminated) {
    core_->hooks.web_content_terminated(App(core_->shared_from_this()), webview);
  }
}

bool Host::exit_requested(int code) const {
  return core_->exit_requested(code);
}

}  // namespace orlume::platform
