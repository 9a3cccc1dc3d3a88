/*
 * Carries out the application's requests on windows and web views through handles that share one
 * AppCore. Work on a window or view goes through call_on_main, which blocks a caller on another
 * thread until the main thread has a result; there the label is checked against the core's
 * registry before the backend acts. Label lists, URLs and event delivery use the registry straight
 * from the calling thread, under its lock. run places the Ready and Exit events around the
 * backend's loop, and exit lets the run-event hook object first.
 */
#include "orlume/platform/app.hpp"

#include "app_core.hpp"

namespace orlume::platform {

namespace {
Error window_missing(std::string_view label) {
  return Error{"window not found: " + std::string(label)};
}
Error webview_missing(std::string_view label) {
  return Error{"web view not found: " + std::string(label)};
}
}  // namespace

PlatformResult<void> App::create_window(WindowSpec spec) const {
  // Check and registration happen inside one main-thread task, so two threads asking for the same
  // label cannot both pass the check.
  return core_->call_on_main<void>([core = core_, spec = std::move(spec)]() -> PlatformResult<void> {
    // A window's own web view is registered under the window's label, so the label must be free in
    // both maps. With a view "pay" inside window "main", a window "pay" is refused; otherwise
    // add_window would overwrite that view's record.
    if (core->has_window(spec.label) || core->has_webview(spec.label)) {
      return fail(Error{"a window labelled " + spec.label + " already exists"});
    }
    if (spec.parent && !core->has_window(*spec.parent)) return fail(window_missing(*spec.parent));
    // Registered before the backend starts, so a page call or load report that arrives during
    // creation already finds its record. A failure takes the records out again, which frees the
    // label for another try.
    core->add_window(spec);
    auto created = core->backend->create_window_impl(spec);
    if (!created) core->forget_window(spec.label);
    return created;
  });
}

PlatformResult<void> App::create_webview(WebViewSpec spec) const {
  return core_->call_on_main<void>([core = core_, spec = std::move(spec)]() -> PlatformResult<void> {
    if (!core->has_window(spec.window_label)) return fail(window_missing(spec.window_label));
    // add_window also enters the window's own view here, so the label of a window whose view is
    // registered is refused as well.
    if (core->has_webview(spec.label))
      return fail(Error{"a web view labelled " + spec.label + " already exists"});
    core->add_webview(spec);
    auto created = core->backend->create_webview_impl(spec);
    if (!created) core->forget_webview(spec.label);
    return created;
  });
}

PlatformResult<void> App::close_webview(std::string_view label) const {
  return core_->call_on_main<void>([core = core_, label = std::string(label)]() -> PlatformResult<void> {
    if (!core->has_webview(label)) return fail(webview_missing(label));
    // Forgotten before the backend tears the view down, so a channel bound to it reports closed
    // from this point on.
    core->forget_webview(label);
    return core->backend->destroy_webview_impl(label);
  });
}

PlatformResult<void> App::navigate(std::string_view webview, std::string url) const {
  return core_->call_on_main<void>(
      [core = core_, label = std::string(webview), url = std::move(url)]() -> PlatformResult<void> {
        if (!core->has_webview(label)) return fail(webview_missing(label));
        // The registry keeps the old URL until page_loaded reports the new page, so webview_url
        // can lag behind a successful navigate.
        return core->backend->navigate_impl(label, url);
      });
}

PlatformResult<void> App::place_webview(std::string_view webview, Rect frame) const {
  return core_->call_on_main<void>(
      [core = core_, label = std::string(webview), frame]() -> PlatformResult<void> {
        if (!core->has_webview(label)) return fail(webview_missing(label));
        return core->backend->place_webview_impl(label, frame);
      });
}

PlatformResult<void> App::hide_webview(std::string_view webview) const {
  return core_->call_on_main<void>([core = core_, label = std::string(webview)]() -> PlatformResult<void> {
    if (!core->has_webview(label)) return fail(webview_missing(label));
    return core->backend->hide_webview_impl(label);
  });
}

std::optional<Window> App::window(std::string_view label) const {
  if (!core_->has_window(label)) return std::nullopt;
  // The handle holds a label, not the window itself, and may outlive it. That is why the Window
  // methods look the label up again on the main thread.
  return Window(core_, std::string(label));
}

std::vector<std::string> App::window_labels() const {
  return core_->window_labels();
}
std::vector<std::string> App::webview_labels() const {
  return core_->webview_labels();
}

// Gives the URL from the view's spec until the first page_loaded, then the last one reported; none
// for an unknown label.
std::optional<std::string> App::webview_url(std::string_view label) const {
  auto caller = core_->caller(label);
  if (!caller) return std::nullopt;
  return caller->url;
}

PlatformResult<void> App::emit(std::string_view event, std::string json) const {
  // Loops over a copy of the labels, so the registry lock is not held while the backend delivers.
  // A failed delivery, for example to a view closed meanwhile, is ignored so the remaining views
  // still get the event; use emit_to where the outcome matters.
  for (const auto& label : core_->webview_labels()) {
    (void)core_->deliver(label, EventMessage{std::string(event), json});
  }
  return {};
}

PlatformResult<void> App::emit_to(std::string_view webview, std::string_view event, std::string json) const {
  if (!core_->has_webview(webview)) return fail(webview_missing(webview));
  return core_->deliver(webview, EventMessage{std::string(event), std::move(json)});
}

PlatformResult<void> App::run_on_main(std::move_only_function<void()> task) const {
  // Does not wait: success means that the backend accepted the task, not that it has run.
  if (!core_->backend->post_impl(std::move(task))) return fail(Error{kLoopGone});
  return {};
}

bool App::on_main_thread() const {
  return core_->backend->on_main_thread_impl();
}

// Null when no state of this type was given to the builder. The core keeps ownership of what the
// pointer refers to.
void* App::find_state(std::type_index type) const {
  auto found = core_->states.find(type);
  return found == core_->states.end() ? nullptr : found->second.get();
}

Opener& App::opener() const {
  // Builder::build fills empty service slots before it runs the setup hook, so this accessor and
  // the five below dereference without a check.
  return *core_->services.opener;
}
Notifier& App::notifier() const {
  return *core_->services.notifier;
}
Dialogs& App::dialogs() const {
  return *core_->services.dialogs;
}
Autostart& App::autostart() const {
  return *core_->services.autostart;
}
SingleInstance& App::single_instance() const {
  return *core_->services.single_instance;
}
Menus& App::menus() const {
  return *core_->services.menus;
}

int App::run() const {
  // Ready goes out before the loop is entered, and Exit after run_impl has returned, when nothing
  // can be prevented any more.
  RunEvent ready{run_event::Ready{}};
  if (core_->hooks.run_event) core_->hooks.run_event(*this, ready);
  int code = core_->backend->run_impl();
  RunEvent exit{run_event::Exit{}};
  if (core_->hooks.run_event) core_->hooks.run_event(*this, exit);
  return code;
}

void App::exit(int code) const {
  // Both paths below share this step, so the hook that may prevent the exit runs on the main
  // thread. Another thread only posts it and returns at once, without learning whether the exit
  // was prevented.
  auto end = [core = core_, code] {
    if (core->exit_requested(code)) core->backend->exit_impl(code);
  };
  if (on_main_thread()) {
    end();
    return;
  }
  (void)core_->backend->post_impl(std::move(end));
}

PlatformResult<void> Window::change(WindowChange change) const {
  return core_->call_on_main<void>(
      [core = core_, label = label_, change = std::move(change)]() -> PlatformResult<void> {
        if (!core->has_window(label)) return fail(window_missing(label));
        return core->backend->change_window_impl(label, change);
      });
}

PlatformResult<WindowState> Window::state() const {
  return core_->call_on_main<WindowState>([core = core_, label = label_]() -> PlatformResult<WindowState> {
    if (!core->has_window(label)) return fail(window_missing(label));
    return core->backend->window_state_impl(label);
  });
}

PlatformResult<ContentSize> Window::content_size() const {
  return core_->call_on_main<ContentSize>([core = core_, label = label_]() -> PlatformResult<ContentSize> {
    if (!core->has_window(label)) return fail(window_missing(label));
    return core->backend->content_size_impl(label);
  });
}

PlatformResult<void> Window::start_dragging() const {
  return core_->call_on_main<void>([core = core_, label = label_]() -> PlatformResult<void> {
    if (!core->has_window(label)) return fail(window_missing(label));
    return core->backend->start_dragging_impl(label);
  });
}

PlatformResult<void> Window::close() const {
  return core_->call_on_main<void>([core = core_, label = label_]() -> PlatformResult<void> {
    // Success means the request was made, not that the window is gone: the CloseRequested hook may
    // have kept it open.
    if (!core->has_window(label)) return fail(window_missing(label));
    (void)core->request_close(label);
    return {};
  });
}

PlatformResult<void> Window::destroy() const {
  return core_->call_on_main<void>([core = core_, label = label_]() -> PlatformResult<void> {
    if (!core->has_window(label)) return fail(window_missing(label));
    // No CloseRequested event is raised here, so the hook cannot prevent it. If the backend
    // reports Destroyed during this call, the records are already gone and window_destroyed below
    // does nothing, so the Destroyed hook runs once.
    auto destroyed = core->backend->destroy_window_impl(label);
    core->window_destroyed(label);
    return destroyed;
  });
}

}  // namespace orlume::platform
