/*
 * Keeps the registry of windows and web views and applies the shared rules for page calls, closing
 * and exiting. The mutex guards the two maps and is released before a hook or the backend is
 * called, so a hook may use the registry itself. A page call enters at dispatch and must pass the
 * permission hook before a plugin or the application's handler sees it.
 */
#include "app_core.hpp"

#include "app_plugin.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/secret.hpp"
#include "orlume/platform/invocation.hpp"
#include "window_plugin.hpp"

namespace orlume::platform::detail {

void AppCore::add_window(const WindowSpec& spec) {
  std::lock_guard lock(mutex_);
  windows_[spec.label] = true;
  // The window is recorded as the owner of its own view, so forget_window removes that view
  // together with the others placed inside the window.
  webviews_[spec.label] = WebViewRecord{spec.label, spec.url, 0};
}

void AppCore::add_webview(const WebViewSpec& spec) {
  std::lock_guard lock(mutex_);
  webviews_[spec.label] = WebViewRecord{spec.window_label, spec.url, 0};
}

void AppCore::forget_window(std::string_view window) {
  std::lock_guard lock(mutex_);
  if (auto found = windows_.find(window); found != windows_.end()) windows_.erase(found);
  std::erase_if(webviews_, [&](const auto& entry) { return entry.second.window == window; });
}

void AppCore::forget_webview(std::string_view webview) {
  std::lock_guard lock(mutex_);
  if (auto found = webviews_.find(webview); found != webviews_.end()) webviews_.erase(found);
}

bool AppCore::has_window(std::string_view window) const {
  std::lock_guard lock(mutex_);
  return windows_.contains(window);
}

bool AppCore::has_webview(std::string_view webview) const {
  std::lock_guard lock(mutex_);
  return webviews_.contains(webview);
}

std::optional<Caller> AppCore::caller(std::string_view webview) const {
  std::lock_guard lock(mutex_);
  auto found = webviews_.find(webview);
  if (found == webviews_.end()) return std::nullopt;
  // A copy, so it stays valid after the lock is released even if the view navigates or closes.
  return Caller{found->first, found->second.window, found->second.url, found->second.page};
}

bool AppCore::page_current(std::string_view webview, std::uint64_t page) const {
  std::lock_guard lock(mutex_);
  auto found = webviews_.find(webview);
  return found != webviews_.end() && found->second.page == page;
}

std::vector<std::string> AppCore::window_labels() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> labels;
  for (const auto& entry : windows_) labels.push_back(entry.first);
  return labels;
}

std::vector<std::string> AppCore::webview_labels() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> labels;
  for (const auto& entry : webviews_) labels.push_back(entry.first);
  return labels;
}

void AppCore::page_loaded(std::string_view webview, std::string_view url) {
  std::lock_guard lock(mutex_);
  auto found = webviews_.find(webview);
  if (found == webviews_.end()) return;
  found->second.url = std::string(url);
  // Counting loads instead of comparing URLs makes a reload of the same address count as a new
  // page: a channel opened on page 1 is stale once the count is 2.
  ++found->second.page;
}

void AppCore::dispatch(PageCall call) {
  auto from = caller(call.webview);
  if (!from) {
    call.reply.err_text("unknown web view " + call.webview);
    return;
  }
  // Without a permission hook every call is refused. The check comes before the built-in plugins,
  // so their commands need permission too.
  if (!hooks.permission || !hooks.permission(*from, call.command)) {
    call.reply.err_text(refused_text(call.command));
    return;
  }
  // The arguments may carry a password: their text is wiped once read, and what was read from it
  // once the call has been handed on, whatever the handler did.
  auto args = json::parse(call.args_json);
  // Wiped before the result is tested, so text that failed to parse is cleared as well.
  wipe(call.args_json);
  if (!args) {
    call.reply.err_text("invalid args for command `" + call.command + "`: " + args.error().text);
    return;
  }
  Invocation invocation{App(shared_from_this()), std::move(call.command), std::move(*args), std::move(*from),
                        std::move(call.reply)};
  // Declared after invocation, so it is destroyed first, while the arguments still exist, and it
  // covers each return below.
  const WipeOnExit wipe_arguments(invocation.args);
  // The first taker ends the chain. Without app_info, the app plugin's commands fall through to
  // the application's handler.
  if (app_info && answer_app_plugin(*app_info, invocation)) return;
  if (answer_window_plugin(invocation)) return;
  if (hooks.invoke && hooks.invoke(invocation)) return;
  invocation.reply.err_text(not_found_text(invocation.command));
}

void AppCore::run_window_hook(std::string_view window, WindowEvent& event) {
  if (hooks.window_event) hooks.window_event(App(shared_from_this()), window, event);
}

bool AppCore::request_close(std::string_view window) {
  if (!has_window(window)) return false;
  WindowEvent event{window_event::CloseRequested{}};
  run_window_hook(window, event);
  // The hook received the event by reference and answers through this flag.
  if (event.close_prevented) return false;
  (void)backend->destroy_window_impl(window);
  window_destroyed(window);
  return true;
}

void AppCore::window_destroyed(std::string_view window) {
  // App and the backend may both report the same destruction; the registry entry marks the first
  // report and later ones stop here.
  if (!has_window(window)) return;
  // Forgotten before the hook runs, so a hook that lists windows no longer sees this one.
  forget_window(window);
  WindowEvent event{window_event::Destroyed{}};
  run_window_hook(window, event);
}

bool AppCore::exit_requested(int code) {
  RunEvent event{run_event::ExitRequested{code}};
  if (hooks.run_event) hooks.run_event(App(shared_from_this()), event);
  return !event.exit_prevented;
}

PlatformResult<void> AppCore::deliver(std::string_view webview, PageMessage message) const {
  return backend->deliver_impl(webview, std::move(message));
}

}  // namespace orlume::platform::detail
