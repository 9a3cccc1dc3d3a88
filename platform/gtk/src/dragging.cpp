// Moving a window from its page: the page's drag region calls start_dragging from its mousedown
// handler, and the window system takes over the move from the press that is still held.

#include "impl.hpp"

namespace orlume::platform::gtk {

namespace {

gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* record = static_cast<ViewRecord*>(data);
  if (event->type == GDK_BUTTON_PRESS) {
    record->last_press = PointerPress{event->button, event->x_root, event->y_root, event->time};
  }
  return FALSE;  // the page gets the press as usual
}

GdkDevice* pointer_of(GtkWidget* widget) {
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(widget));
  return seat ? gdk_seat_get_pointer(seat) : nullptr;
}

// Only buttons 1 to 5 have a state bit.
bool held(GdkDevice* pointer, GdkWindow* window, guint button) {
  if (button < 1 || button > 5) return false;
  GdkModifierType mask{};
  gdk_device_get_state(pointer, window, nullptr, &mask);
  return (mask & (GDK_BUTTON1_MASK << (button - 1))) != 0;
}

// The press that led to the call, or, when the view saw none, the primary button where the
// pointer is now.
PointerPress press_to_follow(Backend::Impl& impl, std::string_view window, GdkDevice* pointer) {
  if (auto* view = impl.view(window); view && view->last_press) return *view->last_press;
  int x = 0;
  int y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return PointerPress{1, static_cast<double>(x), static_cast<double>(y), GDK_CURRENT_TIME};
}

}  // namespace

void watch_presses(ViewRecord& record) {
  record.on_press = connect(record.view, "button-press-event", on_button_press, &record);
}

PlatformResult<void> Backend::start_dragging_impl(std::string_view label) {
  auto& impl = *impl_;
  auto* record = impl.window(label);
  if (!record) return fail(Error{"window not found: " + std::string(label)});
  GtkWidget* widget = GTK_WIDGET(record->window);
  GdkWindow* surface = gtk_widget_get_window(widget);
  GdkDevice* pointer = pointer_of(widget);
  if (!surface || !gtk_widget_get_visible(widget) || !pointer) return {};
  const PointerPress press = press_to_follow(impl, label, pointer);
  // A move begun after the release would follow the pointer until the next click.
  if (!held(pointer, surface, press.button)) return {};
  gtk_window_begin_move_drag(record->window, static_cast<gint>(press.button), static_cast<gint>(press.x_root),
                             static_cast<gint>(press.y_root), press.time);
  return {};
}

}  // namespace orlume::platform::gtk
