#include "checkout_view.hpp"

#include <system_error>

#include "orlume/checkout_presenter/navigation_rule.hpp"
#include "orlume/presenter_protocol/line_json.hpp"
#include "sandbox/web_sandbox.hpp"

namespace orlume::checkout_presenter::gtk {
namespace {

constexpr const char* kHandlerName = "checkout";
constexpr const char* kFilterName = "orlume-checkout-offline";
// Nothing from the network, and no document in any frame but the main one: WebKitGTK's navigation
// policy does not say which frame navigates, so a subframe's loads are refused here.
constexpr std::string_view kOfflineRules =
    R"([{"trigger":{"url-filter":"^https?://"},"action":{"type":"block"}},)"
    R"({"trigger":{"url-filter":"^wss?://"},"action":{"type":"block"}},)"
    R"({"trigger":{"url-filter":".*","resource-type":["document"],"load-context":["child-frame"]},)"
    R"("action":{"type":"block"}}])";

// The compiled filter needs a folder while it is saved; it goes as soon as the filter is loaded.
std::filesystem::path make_filter_folder() {
  gchar* folder = g_dir_make_tmp("orlume-checkout-filter-XXXXXX", nullptr);
  std::filesystem::path path = folder != nullptr ? folder : "";
  g_free(folder);
  return path;
}

// Removed as soon as it has served, so a presenter that is killed leaves nothing in the folder for
// temporary files.
void remove_folder(std::filesystem::path& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  folder.clear();
}

}  // namespace

CheckoutView::CheckoutView(GtkWindow* panel, std::filesystem::path assets)
    : assets_(std::move(assets)),
      filter_folder_(make_filter_folder()),
      context_(webkit_web_context_new_ephemeral()),
      content_(webkit_user_content_manager_new()),
      filter_store_(webkit_user_content_filter_store_new(filter_folder_.c_str())),
      view_(nullptr),
      pending_(g_cancellable_new()) {
  // The checkout page is the platform's own and offline; where the sandbox cannot start it still
  // shows, unsandboxed, and says so.
  if (!platform::gtk::sandbox::enable(context_))
    g_printerr("orlume-checkout-presenter: %s\n", platform::gtk::sandbox::unavailable_reason().c_str());
  webkit_web_context_add_path_to_sandbox(context_, assets_.c_str(), TRUE);
  g_signal_connect(content_, (std::string("script-message-received::") + kHandlerName).c_str(),
                   G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler(content_, kHandlerName);
  GtkWidget* view = GTK_WIDGET(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_, nullptr));
  view_ = WEBKIT_WEB_VIEW(g_object_ref_sink(view));
  GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view_, &clear);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  gtk_container_add(GTK_CONTAINER(panel), view);
}

CheckoutView::~CheckoutView() {
  g_cancellable_cancel(pending_);
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(content_, this);
  g_object_unref(view_);
  g_object_unref(filter_store_);
  g_object_unref(content_);
  g_object_unref(context_);
  g_object_unref(pending_);
  remove_folder(filter_folder_);
}

void CheckoutView::end() {
  if (presenter_ != nullptr) presenter_->end();
}

void CheckoutView::load() {
  GBytes* rules = g_bytes_new_static(kOfflineRules.data(), kOfflineRules.size());
  webkit_user_content_filter_store_save(filter_store_, kFilterName, rules, pending_, on_filter_saved, this);
  g_bytes_unref(rules);
}

void CheckoutView::on_filter_saved(GObject* store, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  WebKitUserContentFilter* filter =
      webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
  if (error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);
    return;  // the view is gone
  }
  auto* view = static_cast<CheckoutView*>(self);
  // The filter is in memory now; the files it was saved as are no longer read.
  remove_folder(view->filter_folder_);
  if (error != nullptr) g_error_free(error);
  if (filter == nullptr) return view->end();
  webkit_user_content_manager_add_filter(view->content_, filter);
  webkit_user_content_filter_unref(filter);
  gchar* uri = g_filename_to_uri((view->assets_ / "checkout.html").c_str(), nullptr, nullptr);
  if (uri == nullptr) return view->end();
  webkit_web_view_load_uri(view->view_, uri);
  g_free(uri);
}

// WebKitGTK does not say which frame posted: the page has no frames, and no frame but the main one
// loads anything.
void CheckoutView::on_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
  auto* view = static_cast<CheckoutView*>(self);
  if (view->presenter_ == nullptr) return;
  gchar* text = jsc_value_to_json(webkit_javascript_result_get_js_value(message), 0);
  if (text == nullptr) return;
  auto body = presenter_protocol::parse_line(text);
  g_free(text);
  if (body) view->presenter_->page_message(*body);
}

gboolean CheckoutView::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
  auto* view = static_cast<CheckoutView*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (uri != nullptr && navigation_allowed(uri, view->assets_)) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
  }
  webkit_policy_decision_ignore(decision);  // elsewhere, or into a new window
  return TRUE;
}

void CheckoutView::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                             gpointer self) {
  static_cast<CheckoutView*>(self)->end();
}

void CheckoutView::evaluate(std::string script) {
  webkit_web_view_evaluate_javascript(view_, script.data(), gssize(script.size()), nullptr, nullptr, pending_,
                                      on_evaluated, this);
}

// The page's function missing, throwing, or returning what cannot come back ends the presenter.
void CheckoutView::on_evaluated(GObject* view, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value != nullptr) g_object_unref(value);
  if (error == nullptr) return;
  bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  g_error_free(error);
  if (!cancelled) static_cast<CheckoutView*>(self)->end();
}

}  // namespace orlume::checkout_presenter::gtk
