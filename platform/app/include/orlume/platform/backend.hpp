#pragma once
// The interface a display backend implements (GTK, headless). The framework keeps the shared rules
// (labels, permission check, argument texts, answering once, hooks); a backend overrides the small
// *_impl calls below and reports what happens on screen through its Host.
//
// Threads: post_impl, on_main_thread_impl and deliver_impl may be called from any thread; every
// other *_impl is called on the main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "orlume/platform/error.hpp"
#include "orlume/platform/events.hpp"
#include "orlume/platform/page.hpp"
#include "orlume/platform/reply.hpp"
#include "orlume/platform/services.hpp"
#include "orlume/platform/window.hpp"

namespace orlume::platform {

namespace detail {
class AppCore;
}

// One call from a page, as a backend receives it from its bridge.
struct PageCall {
  std::string webview;  // label of the calling web view
  std::string command;
  std::string args_json;  // the page's argument object as JSON text
  Reply reply;            // answers the page; the backend builds its sink
};

// What a backend tells the framework. Call on the main thread.
class Host {
 public:
  explicit Host(detail::AppCore* core) : core_(core) {}

  // A page called a command. Checks permission, dispatches, and answers through call.reply.
  void page_call(PageCall call) const;
  // A web view finished loading a page (first load, navigation or reload): records the URL and
  // invalidates the channels of the previous page.
  void page_loaded(std::string_view webview, std::string_view url) const;
  // A window event (focus, a close request from the window system, destruction). For a close
  // request the framework decides: unless a hook prevents it, it destroys the window itself
  // through destroy_window_impl (so the backend must not) and returns true.
  [[nodiscard]] bool window_event(std::string_view window, WindowEvent event) const;
  // A menu or tray item was chosen.
  void menu_event(std::string_view id) const;
  // Whether the web view labelled so may get the page bridge (the bridge hook).
  [[nodiscard]] bool wants_bridge(std::string_view webview) const;
  // The content process of a web view ended.
  void web_content_terminated(std::string_view webview) const;
  // The loop is asked to end (for example: the last window closed). Returns false when prevented.
  [[nodiscard]] bool exit_requested(int code) const;

 private:
  detail::AppCore* core_;
};

struct Services {
  std::shared_ptr<Opener> opener;
  std::shared_ptr<Notifier> notifier;
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<Autostart> autostart;
  std::shared_ptr<SingleInstance> single_instance;
  std::shared_ptr<Menus> menus;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once by the builder, before anything else.
  virtual void attach_impl(Host host) = 0;
  virtual Services services_impl() = 0;

  // --- any thread ---
  // Queues work for the main thread, in order. False when the loop has ended (the task is dropped).
  // When the loop ends, tasks still queued must be destroyed without running: a worker may be
  // waiting on one, and its destruction answers "loop gone".
  virtual bool post_impl(std::move_only_function<void()> task) = 0;
  [[nodiscard]] virtual bool on_main_thread_impl() const = 0;
  // Hands a message to a page. Messages to one web view arrive in the order of these calls.
  virtual PlatformResult<void> deliver_impl(std::string_view webview, PageMessage message) = 0;

  // --- main thread ---
  // Runs the loop until exit_impl; returns the exit code.
  virtual int run_impl() = 0;
  virtual void exit_impl(int code) = 0;
  // Creates the window and its own web view (labelled like the window) showing spec.url.
  virtual PlatformResult<void> create_window_impl(const WindowSpec& spec) = 0;
  virtual PlatformResult<void> create_webview_impl(const WebViewSpec& spec) = 0;
  virtual PlatformResult<void> destroy_window_impl(std::string_view window) = 0;
  virtual PlatformResult<void> destroy_webview_impl(std::string_view webview) = 0;
  virtual PlatformResult<void> change_window_impl(std::string_view window, const WindowChange& change) = 0;
  virtual PlatformResult<WindowState> window_state_impl(std::string_view window) = 0;
  virtual PlatformResult<ContentSize> content_size_impl(std::string_view window) = 0;
  // Web views placed inside a window (create_webview_impl): their frame, and hiding one.
  virtual PlatformResult<void> place_webview_impl(std::string_view webview, Rect frame) = 0;
  virtual PlatformResult<void> hide_webview_impl(std::string_view webview) = 0;
  // Starts moving the window with the pointer, as a press on a title bar would: the page's drag
  // region asks while its button is held. Does nothing when no button is held any more.
  virtual PlatformResult<void> start_dragging_impl(std::string_view window) = 0;
  virtual PlatformResult<void> navigate_impl(std::string_view webview, std::string_view url) = 0;
};

}  // namespace orlume::platform
