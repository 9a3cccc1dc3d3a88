#pragma once
// The checkout page in an ephemeral WebKit context: nothing it stores outlives the process, a
// content filter blocks every http, https, ws and wss load and every document a subframe would load,
// and the main frame navigates only to files inside the page's folder. What the page posts to the
// "checkout" handler goes to the presenter.

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>

#include "orlume/checkout_presenter/ports.hpp"
#include "orlume/checkout_presenter/presenter.hpp"

namespace orlume::checkout_presenter::gtk {

class CheckoutView final : public Page {
 public:
  // `assets` is resolved already.
  CheckoutView(GtkWindow* panel, std::filesystem::path assets);
  ~CheckoutView() override;
  CheckoutView(const CheckoutView&) = delete;
  CheckoutView& operator=(const CheckoutView&) = delete;

  // From now on page messages, script failures and the web process's end go to `presenter`.
  void attach(Presenter& presenter) { presenter_ = &presenter; }
  // Compiles the offline filter, then loads "checkout.html"; a filter that does not compile ends
  // the presenter.
  void load();

  void evaluate(std::string script) override;

 private:
  static void on_filter_saved(GObject* store, GAsyncResult* result, gpointer self);
  static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static void on_evaluated(GObject* view, GAsyncResult* result, gpointer self);
  void end();

  std::filesystem::path assets_;
  std::filesystem::path filter_folder_;
  WebKitWebContext* context_;
  WebKitUserContentManager* content_;
  WebKitUserContentFilterStore* filter_store_;
  WebKitWebView* view_;
  GCancellable* pending_;
  Presenter* presenter_ = nullptr;
};

}  // namespace orlume::checkout_presenter::gtk
