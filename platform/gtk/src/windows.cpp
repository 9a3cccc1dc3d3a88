// Windows: creation, the window system's events reported to the framework, and the changes the
// application asks for.

#include <variant>

#include "impl.hpp"

namespace orlume::platform::gtk {

namespace {

// Inherits the call operator of each lambda it is built from, so std::visit picks the one whose
// parameter matches the alternative held. An alternative that no lambda accepts is a compile
// error, not a silent no-op.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};

Error no_window(std::string_view label) {
  return Error{"window not found: " + std::string(label)};
}

// One is allocated for each connected signal and belongs to that signal's closure, which releases
// it through free_context. The impl is only borrowed.
struct WindowContext {
  Backend::Impl* impl;
  std::string label;
};

// The record's signals carry the impl and the label; the label finds the record again, so a
// window destroyed in between is simply not found.
WindowContext* context_of(gpointer data) {
  return static_cast<WindowContext*>(data);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* ctx = context_of(data);
  // Never let GTK destroy the window itself: the framework decides and destroys it through
  // destroy_window_impl when no hook prevents the close.
  if (ctx->impl->host)
    (void)ctx->impl->host->window_event(ctx->label, WindowEvent{window_event::CloseRequested{}});
  // TRUE ends the emission before GTK's default handler can destroy the window, with or without a
  // host to ask.
  return TRUE;
}

// Runs for windows GTK destroys by itself, such as a child going with its parent.
// destroy_window_impl erases the record first, so its windows do not come through here.
void on_destroy(GtkWidget*, gpointer data) {
  auto* ctx = context_of(data);
  auto* impl = ctx->impl;
  // Copied, because erasing the record below disconnects the very handler whose closure owns ctx.
  std::string label = ctx->label;
  auto found = impl->windows.find(label);
  if (found == impl->windows.end()) return;
  for (auto it = impl->views.begin(); it != impl->views.end();) {
    // The successor is taken before forget_view, which may drop the entry the iterator stands on.
    auto next = std::next(it);
    if (it->second->window == label) impl->forget_view(it->first);
    it = next;
  }
  impl->windows.erase(found);
  // Sent once the record is gone, so a hook that looks the label up no longer finds the dying
  // window.
  if (impl->host) (void)impl->host->window_event(label, WindowEvent{window_event::Destroyed{}});
  impl->check_last_window();
}

// Serves both focus-in-event and focus-out-event; event->in tells them apart. Gaining focus also
// clears the hint that RequestAttention set.
gboolean on_focus(GtkWidget*, GdkEventFocus* event, gpointer data) {
  auto* ctx = context_of(data);
  bool focused = event->in != 0;
  if (auto* record = ctx->impl->window(ctx->label); record && focused) {
    gtk_window_set_urgency_hint(record->window, FALSE);
  }
  if (ctx->impl->host)
    (void)ctx->impl->host->window_event(ctx->label, WindowEvent{window_event::Focused{focused}});
  // FALSE lets GTK's own focus handling run after this.
  return FALSE;
}

// Keeps the last flags the window system reported, which window_state_impl answers from. A
// requested maximize or full screen therefore shows there only after this event has arrived.
gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* ctx = context_of(data);
  auto* record = ctx->impl->window(ctx->label);
  if (record == nullptr) return FALSE;
  record->state = event->new_window_state;
  // Full screen is the page's alone: the menu bar goes while it lasts (its shortcuts stay).
  if (record->menu_bar != nullptr) {
    const bool full_screen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    gtk_widget_set_visible(record->menu_bar, !full_screen);
  }
  return FALSE;
}

// The page area in device pixels: GTK allocates in logical units, so 900 by 600 at scale 2 becomes
// 1800 by 1200. Measuring the overlay and not the window leaves out whatever else is packed in the
// box, such as a menu bar.
ContentSize content_of(const WindowRecord& record) {
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(record.window));
  GtkAllocation area{};
  gtk_widget_get_allocation(GTK_WIDGET(record.overlay), &area);
  return ContentSize{area.width * scale, area.height * scale, static_cast<double>(scale)};
}

// Reported after the layout pass: the hook may move child web views, which must not happen
// while GTK allocates.
void report_size(Backend::Impl* impl, const std::string& label) {
  (void)impl->shared->queue.post([shared = std::weak_ptr<Shared>(impl->shared), label] {
    // The task may run after the backend is gone, so it holds only a weak reference and looks the
    // record up again by label.
    auto alive = shared.lock();
    if (!alive || !alive->impl) return;
    auto* record = alive->impl->window(label);
    if (!record) return;
    const ContentSize now = content_of(*record);
    // Several allocations can queue several reports. The first to run stores the new size and the
    // rest stop here, so the host hears of each change once.
    if (now.width == record->content.width && now.height == record->content.height &&
        now.scale == record->content.scale)
      return;
    record->content = now;
    if (alive->impl->host) (void)alive->impl->host->window_event(label, WindowEvent{window_event::Resized{}});
  });
}

void on_allocate(GtkWidget*, GdkRectangle*, gpointer data) {
  auto* ctx = context_of(data);
  report_size(ctx->impl, ctx->label);
}

// A new scale can leave the logical allocation as it was, so the allocation signal alone could
// miss a change in device pixels.
void on_scale(GObject*, GParamSpec*, gpointer data) {
  auto* ctx = context_of(data);
  report_size(ctx->impl, ctx->label);
}

void free_context(gpointer data, GClosure*) {
  delete context_of(data);
}

// Each connection gets a context of its own, since its closure deletes it; one shared between
// signals would be deleted more than once. The returned SignalConnection goes into the record,
// which ties the handler's life to it.
SignalConnection connect_window(gpointer window, const char* signal, GCallback callback, Backend::Impl* impl,
                                const std::string& label) {
  auto* ctx = new WindowContext{impl, label};
  // Empty flags connect ahead of the default handler of a run-last signal such as delete-event,
  // which is what lets on_delete stop it.
  gulong id = g_signal_connect_data(window, signal, callback, ctx, free_context, GConnectFlags{});
  return SignalConnection(window, id);
}

void apply_size(GtkWindow* window, const WindowSpec& spec) {
  gtk_window_set_default_size(window, spec.width, spec.height);
  // Hints are set as soon as one minimum is given, and the other then counts as 0: a min_width of
  // 400 alone gives 400 by 0, leaving the height free.
  if (spec.min_width || spec.min_height) {
    GdkGeometry hints{};
    hints.min_width = spec.min_width.value_or(0);
    hints.min_height = spec.min_height.value_or(0);
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
}

void set_theme(std::optional<Theme> theme) {
  // GTK 3 has one preference for the whole process; web pages read it as prefers-color-scheme.
  GtkSettings* settings = gtk_settings_get_default();
  // Without a default screen there is no settings object, and the request is dropped.
  if (!settings) return;
  // No theme means following the system again. Setting FALSE instead would pin the light
  // preference over the user's own setting.
  if (!theme) {
    gtk_settings_reset_property(settings, "gtk-application-prefer-dark-theme");
    return;
  }
  g_object_set(settings, "gtk-application-prefer-dark-theme", *theme == Theme::dark ? TRUE : FALSE, nullptr);
}

// Scales each channel from 0-255 to the 0-1 GDK expects, so 51 becomes 0.2. The colour goes to all
// views the window holds at this moment, placed ones included.
void set_background(Backend::Impl& impl, std::string_view window, Color color) {
  GdkRGBA rgba{color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0};
  for (auto& [label, view] : impl.views) {
    if (view->window == window) webkit_web_view_set_background_color(view->view, &rgba);
  }
}

}  // namespace

// Called after either way a window can go. It only queues the question, and the task asks the host
// whether the program may end.
void Backend::Impl::check_last_window() {
  if (!windows.empty() || ended) return;
  // After the framework has finished with the destroyed window.
  (void)shared->queue.post([shared = std::weak_ptr<Shared>(shared)] {
    auto alive = shared.lock();
    if (!alive || !alive->impl) return;
    auto* impl = alive->impl;
    // Checked again because a hook may have opened a window since the task was queued, or an
    // earlier task may have ended the loop already.
    if (!impl->windows.empty() || impl->ended || !impl->host) return;
    // A refusal leaves the loop running with no window open; the next window destroyed as the last
    // one asks again.
    if (impl->host->exit_requested(0)) {
      impl->exit_code = 0;
      impl->ended = true;
      g_main_loop_quit(impl->loop);
    }
  });
}

// Builds the widgets, stores the record, then creates the page's view. Signals are connected only
// after the last step that can fail, so undoing a half-built window reports no Destroyed event for
// it.
PlatformResult<void> Backend::create_window_impl(const WindowSpec& spec) {
  auto& impl = *impl_;
  if (impl.windows.contains(spec.label))
    return fail(Error{"a window labelled " + spec.label + " already exists"});
  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, spec.title.c_str());
  gtk_window_set_decorated(window, spec.decorations);
  gtk_window_set_resizable(window, spec.resizable);
  apply_size(window, spec);
  auto* box = GTK_BOX(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
  auto* overlay = GTK_OVERLAY(gtk_overlay_new());
  gtk_box_pack_end(box, GTK_WIDGET(overlay), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(box));

  auto record = std::make_unique<WindowRecord>();
  record->label = spec.label;
  record->window = window;
  record->box = box;
  record->overlay = overlay;
  record->decorated = spec.decorations;
  // A child window belongs to its parent's menu; its own size is all page.
  record->application_menu = spec.application_menu && !spec.parent;
  impl.windows.emplace(spec.label, std::move(record));

  if (spec.parent) {
    auto* parent = impl.window(*spec.parent);
    if (!parent) {
      // GTK holds its own reference to a toplevel, so dropping the record is not enough: the
      // widget must be destroyed as well.
      impl.windows.erase(spec.label);
      gtk_widget_destroy(GTK_WIDGET(window));
      return fail(no_window(*spec.parent));
    }
    gtk_window_set_transient_for(window, parent->window);
    // GTK then destroys this window along with its parent, and on_destroy cleans up its record and
    // views.
    gtk_window_set_destroy_with_parent(window, TRUE);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
  }
  auto view = impl.make_view(spec.label, spec.label, spec.url, spec.navigation_allowed, spec.isolation,
                             spec.init_script, spec.pointer_lock);
  if (!view) {
    impl.windows.erase(spec.label);
    gtk_widget_destroy(GTK_WIDGET(window));
    return fail(view.error());
  }
  // The overlay's main child, which fills it; placed views lie above.
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(*view));
  // The view stops being a drop target, so files dragged onto it do not reach the page.
  if (!spec.file_drop) gtk_drag_dest_unset(GTK_WIDGET(*view));

  // The unique_ptr was moved into the map, so the record is fetched from there.
  auto* stored = impl.window(spec.label);
  stored->on_delete = connect_window(window, "delete-event", G_CALLBACK(on_delete), &impl, spec.label);
  stored->on_destroy = connect_window(window, "destroy", G_CALLBACK(on_destroy), &impl, spec.label);
  stored->on_focus_in = connect_window(window, "focus-in-event", G_CALLBACK(on_focus), &impl, spec.label);
  stored->on_focus_out = connect_window(window, "focus-out-event", G_CALLBACK(on_focus), &impl, spec.label);
  stored->on_state = connect_window(window, "window-state-event", G_CALLBACK(on_state), &impl, spec.label);
  stored->on_allocate = connect_window(overlay, "size-allocate", G_CALLBACK(on_allocate), &impl, spec.label);
  stored->on_scale = connect_window(window, "notify::scale-factor", G_CALLBACK(on_scale), &impl, spec.label);

  // Attached before show_all, so that widgets it adds to the box are shown with the rest.
  if (stored->application_menu) impl.attach_app_menu(*stored);
  // Shows the contents but not the window. One created with visible off stays hidden, and a later
  // Show, which does not reach into children, still finds them ready.
  gtk_widget_show_all(GTK_WIDGET(box));
  if (spec.visible) gtk_widget_show(GTK_WIDGET(window));
  return {};
}

// Views go first, then the record, then the widget. Child windows tied to this one are destroyed
// by GTK during the last step and pass through on_destroy, so the map is up to date when
// check_last_window looks at it.
PlatformResult<void> Backend::destroy_window_impl(std::string_view label) {
  auto& impl = *impl_;
  auto found = impl.windows.find(label);
  if (found == impl.windows.end()) return fail(no_window(label));
  for (auto it = impl.views.begin(); it != impl.views.end();) {
    auto next = std::next(it);
    if (it->second->window == label) impl.forget_view(it->first);
    it = next;
  }
  // Read out before the erase frees the record that holds it.
  GtkWindow* window = found->second->window;
  impl.windows.erase(found);  // disconnects its signals: the framework reports the destruction itself
  gtk_widget_destroy(GTK_WIDGET(window));
  impl.check_last_window();
  return {};
}

// Success means the window was found and the request made. The window manager may still ignore it
// or apply it later.
PlatformResult<void> Backend::change_window_impl(std::string_view label, const WindowChange& change) {
  auto& impl = *impl_;
  auto* record = impl.window(label);
  if (!record) return fail(no_window(label));
  GtkWindow* window = record->window;
  std::visit(Overloaded{
                 [&](const change::Show&) { gtk_widget_show(GTK_WIDGET(window)); },
                 [&](const change::Hide&) { gtk_widget_hide(GTK_WIDGET(window)); },
                 [&](const change::Focus&) { gtk_window_present(window); },
                 [&](const change::Minimize&) { gtk_window_iconify(window); },
                 [&](const change::Unminimize&) { gtk_window_deiconify(window); },
                 [&](const change::ToggleMaximize&) {
                   if (gtk_window_is_maximized(window)) {
                     gtk_window_unmaximize(window);
                   } else {
                     gtk_window_maximize(window);
                   }
                 },
                 [&](const change::RequestAttention&) { gtk_window_set_urgency_hint(window, TRUE); },
                 [&](const change::Reload&) {
                   // The window's own view carries the window's label, so placed views are not
                   // reloaded.
                   if (auto* view = impl.view(label)) webkit_web_view_reload(view->view);
                 },
                 [&](const change::AlwaysOnTop& c) {
                   // Remembered here because window_state_impl reports what was asked for, not
                   // what the window manager did.
                   record->always_on_top = c.on;
                   gtk_window_set_keep_above(window, c.on);
                 },
                 [&](const change::Fullscreen& c) {
                   if (c.on) {
                     gtk_window_fullscreen(window);
                   } else {
                     gtk_window_unfullscreen(window);
                   }
                 },
                 [&](const change::SetTheme& c) { set_theme(c.theme); },
                 [&](const change::Background& c) { set_background(impl, label, c.color); },
                 [&](const change::Title& c) { gtk_window_set_title(window, c.text.c_str()); },
             },
             change);
  return {};
}

// Measured at the time of the call, so it can be ahead of the size last reported through Resized.
PlatformResult<ContentSize> Backend::content_size_impl(std::string_view label) {
  auto* record = impl_->window(label);
  if (!record) return fail(no_window(label));
  return content_of(*record);
}

// Combines live answers from GTK with the flags on_state stored. A minimized window still counts
// as visible, because iconifying does not hide the widget.
PlatformResult<WindowState> Backend::window_state_impl(std::string_view label) {
  auto* record = impl_->window(label);
  if (!record) return fail(no_window(label));
  const auto state = record->state;
  return WindowState{
      .visible = gtk_widget_get_visible(GTK_WIDGET(record->window)) != 0,
      .focused = gtk_window_is_active(record->window) != 0,
      .minimized = (state & GDK_WINDOW_STATE_ICONIFIED) != 0,
      .maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0,
      .fullscreen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0,
      .always_on_top = record->always_on_top,
      .resizable = gtk_window_get_resizable(record->window) != 0,
  };
}

}  // namespace orlume::platform::gtk
