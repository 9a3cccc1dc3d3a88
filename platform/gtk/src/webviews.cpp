// Web views: creation with or without the bridge, page loads, the navigation filter and the end
// of a content process, all reported to the framework by label.

#include "impl.hpp"

namespace orlume::platform::gtk {

namespace {

Error no_view(std::string_view label) {
  return Error{"web view not found: " + std::string(label)};
}

// Signals of a web view carry its record; the record ends (and disconnects them) before the view.
ViewRecord* record_of(gpointer data) {
  return static_cast<ViewRecord*>(data);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  // Only at commit has the view switched to the new page; earlier stages may still be redirected
  // or fail.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* record = record_of(data);
  auto* impl = record->impl;
  const char* uri = webkit_web_view_get_uri(view);
  if (impl->host) impl->host->page_loaded(record->label, uri ? uri : "");
}

// TRUE means the decision was made here, FALSE leaves it to WebKit's default, which goes ahead. A
// navigation may pass through twice, first as an action and later as a response, and each stage
// has its own test.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* record = record_of(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Pages never open windows of their own; the application opens outside addresses itself.
    webkit_policy_decision_ignore(decision);
    // The callback learns only that a window was asked for, not its address. It runs after the
    // decision, so it cannot change the outcome.
    if (record->new_window_requested) record->new_window_requested();
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE &&
      !webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
    // A response the view cannot show would become a download: pages never download.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // A view without a filter may navigate anywhere, and responses of a supported type pass here
  // too.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION || !record->navigation_allowed) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  // With a filter set, a navigation whose address cannot be read is refused without asking it.
  if (uri && record->navigation_allowed(uri)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Pages get no camera, microphone or other permission; only pointer lock, and only in the views
// that asked for it (games).
gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
  if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(request) && record_of(data)->pointer_lock) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  // Both answers count as handled, so WebKit's default handler does not run.
  return TRUE;
}

// Runs in the main frame of every page, before the page's own scripts.
void add_init_script(WebKitUserContentManager* manager, const std::string& source) {
  if (source.empty()) return;
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

// A child web view sits at its margins from the overlay's top-left corner.
void place(GtkWidget* widget, const Rect& frame) {
  // Margins act as offsets only because create_webview_impl aligns the widget to the start on both
  // axes. A frame at 10, 20 puts its corner 10 pixels in and 20 down. The size request is a
  // minimum, and start alignment keeps the widget from being stretched to the overlay.
  gtk_widget_set_margin_start(widget, frame.x);
  gtk_widget_set_margin_top(widget, frame.y);
  gtk_widget_set_size_request(widget, frame.width, frame.height);
}

void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  // The record and the view stay registered after the process ends, so the host can still navigate
  // or destroy the view by its label.
  auto* record = record_of(data);
  auto* impl = record->impl;
  if (impl->host) impl->host->web_content_terminated(record->label);
}

}  // namespace

// Builds the view and its record, registers both, then starts the load. The label must be free,
// since an existing record under it would be replaced; create_webview_impl checks this first. The
// result is a borrowed pointer to a widget not yet in a container, which the caller has to place.
// A failure returns before anything is registered.
PlatformResult<WebKitWebView*> Backend::Impl::make_view(std::string label, std::string window_label,
                                                        const std::string& url, NavigationFilter filter,
                                                        Isolation isolation, const std::string& init_script,
                                                        bool pointer_lock) {
  auto chosen = context_for(isolation);
  // context_for gives nothing for third-party content without a sandbox. The other isolation kinds
  // get a context even then.
  if (!chosen)
    return fail(Error{"web content from elsewhere runs only sandboxed, and the sandbox cannot start"});
  // The record lives on the heap because signal handlers keep its address, which stays the same
  // when ownership moves into the map below.
  auto record = std::make_unique<ViewRecord>();
  record->impl = this;
  record->label = std::move(label);
  record->window = std::move(window_label);
  record->navigation_allowed = std::move(filter);
  record->pointer_lock = pointer_lock;

  auto manager = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  // Scripts and the bridge go into the manager before the view exists, so they are ready for its
  // first page.
  if (host && host->wants_bridge(record->label)) {
    if (auto installed = install_bridge(*this, *record, manager.get()); !installed)
      return fail(installed.error());
  }
  add_init_script(manager.get(), init_script);
  // WebKit accepts the context and the content manager only at construction; neither can be
  // changed on a finished view.
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", chosen.get(),
                                            "user-content-manager", manager.get(), nullptr));
  record->view = view;
  // The view keeps its context to the end, a context made for it alone included.
  g_object_set_data_full(G_OBJECT(view), "orlume-web-context", chosen.release(), g_object_unref);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  record->on_load = connect(view, "load-changed", on_load_changed, record.get());
  record->on_policy = connect(view, "decide-policy", on_decide_policy, record.get());
  record->on_terminated = connect(view, "web-process-terminated", on_terminated, record.get());
  record->on_permission = connect(view, "permission-request", on_permission_request, record.get());
  watch_presses(*record);
  watch_edges(*record);

  // Registered before the load starts, because on_request refuses asset requests from views it
  // cannot find here.
  view_labels[view] = record->label;
  // The key is a copy, so it does not depend on the record that the same call moves from.
  const std::string key = record->label;
  views.insert_or_assign(key, std::move(record));
  // Loading comes last, when handlers, settings and both maps are in place.
  webkit_web_view_load_uri(view, url.c_str());
  return view;
}

// Ends the bookkeeping but leaves the widget alone. The view pointer is needed for the first
// erase, so the record goes second. An unknown label does nothing.
void Backend::Impl::forget_view(std::string_view label) {
  auto found = views.find(label);
  if (found == views.end()) return;
  view_labels.erase(found->second->view);
  views.erase(found);
}

PlatformResult<void> Backend::create_webview_impl(const WebViewSpec& spec) {
  auto& impl = *impl_;
  auto* window = impl.window(spec.window_label);
  if (!window) return fail(Error{"window not found: " + spec.window_label});
  if (impl.views.contains(spec.label))
    return fail(Error{"a web view labelled " + spec.label + " already exists"});
  auto view =
      impl.make_view(spec.label, spec.window_label, spec.url, spec.navigation_allowed, spec.isolation);
  if (!view) return fail(view.error());
  // make_view takes no such callback, so it is set afterwards. Page events arrive through the main
  // loop, which cannot run before this function returns.
  impl.view(spec.label)->new_window_requested = spec.new_window_requested;
  GtkWidget* widget = GTK_WIDGET(*view);
  gtk_widget_set_halign(widget, GTK_ALIGN_START);
  gtk_widget_set_valign(widget, GTK_ALIGN_START);
  place(widget, Rect{spec.x, spec.y, spec.width, spec.height});
  gtk_overlay_add_overlay(window->overlay, widget);
  // GTK widgets start hidden, and adding one to the overlay does not show it.
  gtk_widget_show(widget);
  return {};
}

PlatformResult<void> Backend::destroy_webview_impl(std::string_view label) {
  auto& impl = *impl_;
  auto* record = impl.view(label);
  if (!record) return fail(no_view(label));
  // The widget and the ownership test are read first, because forget_view frees the record.
  // Forgetting before destroying also disconnects the handlers, so none runs with a dead record.
  GtkWidget* widget = GTK_WIDGET(record->view);
  const bool own_view_of_window = record->window == label;
  impl.forget_view(label);
  // A window's own view carries the window's label. It is only forgotten here, and its widget
  // stays in the window.
  if (!own_view_of_window) gtk_widget_destroy(widget);
  return {};
}

PlatformResult<void> Backend::place_webview_impl(std::string_view label, Rect frame) {
  auto* record = impl_->view(label);
  // A window's own view fills the window and has no frame to set, so it is reported as not found.
  if (!record || record->window == label) return fail(no_view(label));
  place(GTK_WIDGET(record->view), frame);
  return {};
}

PlatformResult<void> Backend::hide_webview_impl(std::string_view label) {
  auto* record = impl_->view(label);
  if (!record || record->window == label) return fail(no_view(label));
  // The record stays, so the label remains taken and the page stays loaded. Placing the view again
  // does not show it.
  gtk_widget_hide(GTK_WIDGET(record->view));
  return {};
}

PlatformResult<void> Backend::navigate_impl(std::string_view label, std::string_view url) {
  auto* record = impl_->view(label);
  if (!record) return fail(no_view(label));
  // The copy supplies the terminator that a string_view need not have. Success means the load was
  // started, not that the page arrived. Unlike placing and hiding, this also works on a window's
  // own view.
  webkit_web_view_load_uri(record->view, std::string(url).c_str());
  return {};
}

}  // namespace orlume::platform::gtk
