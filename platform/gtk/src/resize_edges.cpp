#include "resize_edges.hpp"

#include "impl.hpp"

namespace orlume::platform::gtk {

namespace {

// Where a coordinate lies along an axis: -1 within `reach` of its start, 1 within `reach` of its
// end, else 0.
int band(double at, double length, double reach) {
  if (at < reach) return -1;
  if (at >= length - reach) return 1;
  return 0;
}

const char* cursor_name(GdkWindowEdge edge) {
  switch (edge) {
    case GDK_WINDOW_EDGE_NORTH_WEST:
      return "nw-resize";
    case GDK_WINDOW_EDGE_NORTH:
      return "n-resize";
    case GDK_WINDOW_EDGE_NORTH_EAST:
      return "ne-resize";
    case GDK_WINDOW_EDGE_WEST:
      return "w-resize";
    case GDK_WINDOW_EDGE_EAST:
      return "e-resize";
    case GDK_WINDOW_EDGE_SOUTH_WEST:
      return "sw-resize";
    case GDK_WINDOW_EDGE_SOUTH:
      return "s-resize";
    case GDK_WINDOW_EDGE_SOUTH_EAST:
      return "se-resize";
  }
  return "default";
}

// Only the web view that fills an undecorated, resizable window, and only while the window has
// its own size (not maximized, full-screen or tiled by the window manager).
GtkWindow* resizable_by_edges(const ViewRecord& view) {
  if (view.label != view.window) return nullptr;
  auto* window = view.impl->window(view.window);
  if (!window || window->decorated || !gtk_window_get_resizable(window->window)) return nullptr;
  constexpr auto kFixed = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED;
  return (window->state & kFixed) == 0 ? window->window : nullptr;
}

std::optional<GdkWindowEdge> edge_under(const ViewRecord& view, double x, double y) {
  GtkWidget* widget = GTK_WIDGET(view.view);
  return edge_at(x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
}

gboolean on_edge_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* view = static_cast<ViewRecord*>(data);
  GtkWindow* window = resizable_by_edges(*view);
  if (!window || event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  auto edge = edge_under(*view, event->x, event->y);
  if (!edge) return FALSE;
  gtk_window_begin_resize_drag(window, *edge, static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root),
                               event->time);
  return TRUE;  // the press resizes; the page never sees it
}

gboolean on_edge_motion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  auto* view = static_cast<ViewRecord*>(data);
  auto edge = resizable_by_edges(*view) ? edge_under(*view, event->x, event->y) : std::nullopt;
  if (edge == view->pointer.edge_cursor) return FALSE;
  view->pointer.edge_cursor = edge;
  GdkWindow* surface = gtk_widget_get_window(widget);
  if (!surface) return FALSE;
  // Leaving the band hands the cursor back to the page's next cursor change.
  GdkCursor* cursor =
      edge ? gdk_cursor_new_from_name(gtk_widget_get_display(widget), cursor_name(*edge)) : nullptr;
  gdk_window_set_cursor(surface, cursor);
  if (cursor) g_object_unref(cursor);
  return FALSE;
}

}  // namespace

std::optional<GdkWindowEdge> edge_at(double x, double y, double width, double height) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  const bool near_side = x < kEdgeBand || x >= width - kEdgeBand || y < kEdgeBand || y >= height - kEdgeBand;
  if (!near_side) return std::nullopt;
  const int column = band(x, width, kCornerReach);
  const int row = band(y, height, kCornerReach);
  // The centre cell is never reached: a point there is near no side.
  constexpr GdkWindowEdge kEdges[3][3] = {
      {GDK_WINDOW_EDGE_NORTH_WEST, GDK_WINDOW_EDGE_NORTH, GDK_WINDOW_EDGE_NORTH_EAST},
      {GDK_WINDOW_EDGE_WEST, GDK_WINDOW_EDGE_WEST, GDK_WINDOW_EDGE_EAST},
      {GDK_WINDOW_EDGE_SOUTH_WEST, GDK_WINDOW_EDGE_SOUTH, GDK_WINDOW_EDGE_SOUTH_EAST},
  };
  return kEdges[row + 1][column + 1];
}

void watch_edges(ViewRecord& record) {
  record.on_edge_press = connect(record.view, "button-press-event", on_edge_press, &record);
  record.on_edge_motion = connect(record.view, "motion-notify-event", on_edge_motion, &record);
}

}  // namespace orlume::platform::gtk
