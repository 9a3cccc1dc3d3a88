#pragma once
// The backend's main-thread state: windows, web views and the pieces shared with other threads.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "glib_ptr.hpp"
#include "main_queue.hpp"
#include "orlume/platform/gtk/backend.hpp"

namespace orlume::platform::gtk {

// What outlives the backend for other threads: the queue, and the way back to the backend while
// it exists (main thread only).
struct Shared {
  explicit Shared(GMainContext* context) : queue(context) {}
  MainQueue queue;
  std::thread::id main_thread = std::this_thread::get_id();
  Backend::Impl* impl = nullptr;  // main thread only; null once the backend is gone
};

struct ReplyUnref {
  void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
};
using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

struct PendingCall {
  ReplyPtr reply;
  GObjectPtr<JSCContext> context;
};

// A button press on a web view, kept so that a move the page asks for starts from it.
struct PointerPress {
  guint button = 0;
  double x_root = 0;
  double y_root = 0;
  guint32 time = 0;
};

// What a web view's pointer handlers keep between events (dragging.cpp, resize_edges.cpp).
struct PointerTrack {
  std::optional<PointerPress> last_press;
  bool move_pending = false;                 // the page asked to move; it begins once the pointer does
  std::optional<GdkWindowEdge> edge_cursor;  // the resize cursor shown, if any
};

struct ViewRecord {
  Backend::Impl* impl = nullptr;
  std::string label;
  std::string window;
  WebKitWebView* view = nullptr;  // owned by its container
  bool bridge = false;
  std::string token;
  NavigationFilter navigation_allowed;
  bool pointer_lock = false;
  std::function<void()> new_window_requested;
  std::map<std::uint64_t, PendingCall> pending;
  PointerTrack pointer;
  SignalConnection on_load, on_policy, on_terminated, on_message, on_permission;
  SignalConnection on_press, on_release, on_motion, on_edge_press, on_edge_motion;
};

struct WindowRecord {
  std::string label;
  GtkWindow* window = nullptr;
  GtkBox* box = nullptr;
  GtkOverlay* overlay = nullptr;
  bool decorated = true;
  bool application_menu = true;            // the app menu's bar and shortcuts are attached
  GtkWidget* menu_bar = nullptr;           // owned by `box`
  GObjectPtr<GtkAccelGroup> accelerators;  // attached to the window
  bool always_on_top = false;
  GdkWindowState state{};
  ContentSize content{};  // as last reported to the framework
  SignalConnection on_delete, on_destroy, on_focus_in, on_focus_out, on_state, on_allocate, on_scale;
};

struct Backend::Impl {
  Options options;
  std::shared_ptr<Shared> shared;
  std::optional<Host> host;
  // The application's pages; kept on disk under options.storage_dir when there is one.
  GObjectPtr<WebKitWebContext> context;
  // Third-party pages: a store apart from `context`, made when first needed.
  GObjectPtr<WebKitWebContext> third_party_context;
  // Whether web processes run in WebKit's sandbox (sandbox/web_sandbox.hpp).
  bool sandboxed = false;
  GMainLoop* loop = nullptr;
  int exit_code = 0;
  bool ended = false;
  std::uint64_t next_call = 1;
  std::map<std::string, std::unique_ptr<WindowRecord>, std::less<>> windows;
  std::map<std::string, std::unique_ptr<ViewRecord>, std::less<>> views;
  std::map<WebKitWebView*, std::string> view_labels;
  Services services;
  std::vector<MenuItem> app_menu;

  explicit Impl(Options opts);
  ~Impl();

  [[nodiscard]] ViewRecord* view(std::string_view label);
  [[nodiscard]] WindowRecord* window(std::string_view label);
  // --- web contexts (web_contexts.cpp) ---
  void make_contexts();
  // Sandbox, downloads refused and the demo's trusted certificates, for each web context.
  void configure(WebKitWebContext* each) const;
  // The context a new view of this isolation uses (a per-view one is made anew); none for
  // third-party pages where the sandbox cannot run.
  GObjectPtr<WebKitWebContext> context_for(Isolation isolation);

  // --- web views (webviews.cpp) ---
  PlatformResult<WebKitWebView*> make_view(std::string label, std::string window, const std::string& url,
                                           NavigationFilter filter, Isolation isolation,
                                           const std::string& init_script = {}, bool pointer_lock = false);
  void forget_view(std::string_view label);

  // --- bridge (bridge.cpp) ---
  void answer_call(std::string_view webview, std::uint64_t call, const Answer& answer);
  PlatformResult<void> deliver_now(std::string_view webview, PageMessage message);

  // --- windows (windows.cpp) ---
  void check_last_window();

  // --- menus (menus.cpp) ---
  // Puts the application menu into a window: a menu bar when the window is decorated (an
  // undecorated window's page draws its own frame) and the accelerators in every case.
  void attach_app_menu(WindowRecord& window);
};

// Keeps the view's presses and begins the moves its page asks for (dragging.cpp).
void watch_presses(ViewRecord& record);
// Resizes an undecorated window from a band along its own view's edges (resize_edges.cpp).
void watch_edges(ViewRecord& record);

// The asset scheme (scheme.cpp).
void register_asset_scheme(Backend::Impl& impl);
// The bridge (bridge.cpp).
PlatformResult<void> install_bridge(Backend::Impl& impl, ViewRecord& record,
                                    WebKitUserContentManager* manager);

}  // namespace orlume::platform::gtk
