#pragma once
// The application handle: cheap to copy, usable from any thread. Window operations from a worker
// thread are posted to the main thread and wait for its answer; main-thread code runs them directly.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "orlume/platform/error.hpp"
#include "orlume/platform/services.hpp"
#include "orlume/platform/window.hpp"

namespace orlume::platform {

namespace detail {
class AppCore;
}

class App;

// One window, by label. Each call fails with an error when the window is gone.
class Window {
 public:
  Window(std::shared_ptr<detail::AppCore> core, std::string label)
      : core_(std::move(core)), label_(std::move(label)) {}

  [[nodiscard]] const std::string& label() const { return label_; }

  PlatformResult<void> show() const { return change(change::Show{}); }
  PlatformResult<void> hide() const { return change(change::Hide{}); }
  PlatformResult<void> focus() const { return change(change::Focus{}); }
  PlatformResult<void> minimize() const { return change(change::Minimize{}); }
  PlatformResult<void> unminimize() const { return change(change::Unminimize{}); }
  PlatformResult<void> toggle_maximize() const { return change(change::ToggleMaximize{}); }
  PlatformResult<void> request_attention() const { return change(change::RequestAttention{}); }
  PlatformResult<void> reload() const { return change(change::Reload{}); }
  PlatformResult<void> set_always_on_top(bool on) const { return change(change::AlwaysOnTop{on}); }
  PlatformResult<void> set_fullscreen(bool on) const { return change(change::Fullscreen{on}); }
  PlatformResult<void> set_theme(std::optional<Theme> theme) const { return change(change::SetTheme{theme}); }
  PlatformResult<void> set_background(Color color) const { return change(change::Background{color}); }
  PlatformResult<void> set_title(std::string text) const { return change(change::Title{std::move(text)}); }
  PlatformResult<WindowState> state() const;
  PlatformResult<ContentSize> content_size() const;
  // Moves the window with the pointer while the button the user pressed is held.
  PlatformResult<void> start_dragging() const;
  // Asks the window to close: the window-event hook may prevent it.
  PlatformResult<void> close() const;
  // Destroys the window without asking: the window-event hook sees only its destruction.
  PlatformResult<void> destroy() const;

  PlatformResult<void> change(WindowChange change) const;

 private:
  std::shared_ptr<detail::AppCore> core_;
  std::string label_;
};

class App {
 public:
  explicit App(std::shared_ptr<detail::AppCore> core) : core_(std::move(core)) {}

  // --- windows and web views ---
  PlatformResult<void> create_window(WindowSpec spec) const;
  PlatformResult<void> create_webview(WebViewSpec spec) const;
  PlatformResult<void> close_webview(std::string_view label) const;
  PlatformResult<void> navigate(std::string_view webview, std::string url) const;
  // Moves and sizes a web view placed inside a window.
  PlatformResult<void> place_webview(std::string_view label, Rect frame) const;
  PlatformResult<void> hide_webview(std::string_view label) const;
  [[nodiscard]] std::optional<Window> window(std::string_view label) const;
  [[nodiscard]] std::vector<std::string> window_labels() const;
  [[nodiscard]] std::vector<std::string> webview_labels() const;
  // The page that a web view shows now.
  [[nodiscard]] std::optional<std::string> webview_url(std::string_view label) const;

  // --- events to pages (JSON text payloads) ---
  PlatformResult<void> emit(std::string_view event, std::string json) const;
  PlatformResult<void> emit_to(std::string_view webview, std::string_view event, std::string json) const;

  // --- main thread ---
  // Queues work for the main thread; fails when the loop has ended.
  PlatformResult<void> run_on_main(std::move_only_function<void()> task) const;
  [[nodiscard]] bool on_main_thread() const;

  // --- managed state (registered by the builder) ---
  template <typename T>
  [[nodiscard]] T* state() const {
    return static_cast<T*>(find_state(std::type_index(typeid(T))));
  }

  // --- plugins ---
  [[nodiscard]] Opener& opener() const;
  [[nodiscard]] Notifier& notifier() const;
  [[nodiscard]] Dialogs& dialogs() const;
  [[nodiscard]] Autostart& autostart() const;
  [[nodiscard]] SingleInstance& single_instance() const;
  [[nodiscard]] Menus& menus() const;

  // --- the loop ---
  // Runs the event loop on this thread until it ends; the exit code.
  int run() const;
  // Asks the loop to end; the run-event hook may prevent it.
  void exit(int code) const;

  [[nodiscard]] const std::shared_ptr<detail::AppCore>& core() const { return core_; }

 private:
  [[nodiscard]] void* find_state(std::type_index type) const;

  std::shared_ptr<detail::AppCore> core_;
};

}  // namespace orlume::platform
