// Moving a window from its page: the page's drag region calls start_dragging from its mousedown
// handler while the button is held. The move begins once the pointer has moved past the drag
// threshold, as with a title bar: a click that does not move never hands the pointer to the window
// manager, so the second click of a double click still reaches the page.

#include "impl.hpp"

namespace orlume::platform::gtk {

namespace {

ViewRecord* record_of(gpointer data) {
  return static_cast<ViewRecord*>(data);
}

// Only buttons 1 to 5 have a state bit.
bool button_in(guint state, guint button) {
  if (button < 1 || button > 5) return false;
  return (state & (GDK_BUTTON1_MASK << (button - 1))) != 0;
}

gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& pointer = record_of(data)->pointer;
  if (event->type == GDK_BUTTON_PRESS) {
    pointer.last_press = PointerPress{event->button, event->x_root, event->y_root, event->time};
    pointer.move_pending = false;
  }
  return FALSE;  // the page gets the press as usual
}

gboolean on_button_release(GtkWidget*, GdkEventButton*, gpointer data) {
  record_of(data)->pointer.move_pending = false;
  return FALSE;
}

gboolean on_motion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  auto* view = record_of(data);
  auto& pointer = view->pointer;
  if (!pointer.move_pending || !pointer.last_press) return FALSE;
  const PointerPress press = *pointer.last_press;
  if (!button_in(event->state, press.button)) {
    pointer.move_pending = false;
    return FALSE;
  }
  if (!gtk_drag_check_threshold(widget, static_cast<gint>(press.x_root), static_cast<gint>(press.y_root),
                                static_cast<gint>(event->x_root), static_cast<gint>(event->y_root)))
    return FALSE;
  pointer.move_pending = false;
  auto* window = view->impl->window(view->window);
  if (!window) return FALSE;
  gtk_window_begin_move_drag(window->window, static_cast<gint>(press.button), static_cast<gint>(press.x_root),
                             static_cast<gint>(press.y_root), event->time);
  return TRUE;
}

GdkDevice* pointer_of(GtkWidget* widget) {
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(widget));
  return seat ? gdk_seat_get_pointer(seat) : nullptr;
}

bool held(GdkDevice* pointer, GdkWindow* window, guint button) {
  GdkModifierType mask{};
  gdk_device_get_state(pointer, window, nullptr, &mask);
  return button_in(mask, button);
}

}  // namespace

void watch_presses(ViewRecord& record) {
  record.on_press = connect(record.view, "button-press-event", on_button_press, &record);
  record.on_release = connect(record.view, "button-release-event", on_button_release, &record);
  record.on_motion = connect(record.view, "motion-notify-event", on_motion, &record);
}

PlatformResult<void> Backend::start_dragging_impl(std::string_view label) {
  auto& impl = *impl_;
  auto* record = impl.window(label);
  if (!record) return fail(Error{"window not found: " + std::string(label)});
  GtkWidget* widget = GTK_WIDGET(record->window);
  GdkWindow* surface = gtk_widget_get_window(widget);
  GdkDevice* pointer = pointer_of(widget);
  if (!surface || !gtk_widget_get_visible(widget) || !pointer) return {};
  if (auto* view = impl.view(label); view && view->pointer.last_press) {
    // A move begun after the release would follow the pointer until the next click.
    view->pointer.move_pending = held(pointer, surface, view->pointer.last_press->button);
    return {};
  }
  // The view saw no press (none reached it yet): move with the primary button from where the pointer is.
  if (!held(pointer, surface, GDK_BUTTON_PRIMARY)) return {};
  int x = 0;
  int y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  gtk_window_begin_move_drag(record->window, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
  return {};
}

}  // namespace orlume::platform::gtk
