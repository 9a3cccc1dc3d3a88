#include "panel_platform.hpp"

#include <gdk/gdkx.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

namespace orlume::checkout_presenter::gtk {
namespace {

Rect rect_of(const GdkRectangle& r) {
  return Rect{double(r.x), double(r.y), double(r.width), double(r.height)};
}

GtkWindow* make_panel() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* panel = GTK_WINDOW(window);
  gtk_window_set_title(panel, "Orlume Checkout");
  gtk_window_set_decorated(panel, FALSE);
  gtk_window_set_keep_above(panel, TRUE);
  gtk_window_stick(panel);
  gtk_window_set_skip_taskbar_hint(panel, TRUE);
  gtk_window_set_skip_pager_hint(panel, TRUE);
  gtk_window_set_type_hint(panel, GDK_WINDOW_TYPE_HINT_UTILITY);
  // Showing it must not take the focus from the game; a click on it does.
  gtk_window_set_focus_on_map(panel, FALSE);
  // Transparent where the page is, so the game shows through around the dialog.
  if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)))
    gtk_widget_set_visual(window, rgba);
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_window_set_default_size(panel, int(kPanelWidth), int(kPanelInitialHeight));
  g_object_ref_sink(window);
  return panel;
}

}  // namespace

PanelPlatform::PanelPlatform(pid_t game_pid, X11Desktop& desktop)
    : game_pid_(game_pid), desktop_(desktop), panel_(make_panel()) {}

PanelPlatform::~PanelPlatform() {
  gtk_widget_destroy(GTK_WIDGET(panel_));
  g_object_unref(panel_);
}

std::optional<pid_t> PanelPlatform::frontmost_pid() {
  return desktop_.active_pid();
}

std::optional<Rect> PanelPlatform::game_window_bounds() {
  return desktop_.frontmost_window_of(game_pid_);
}

std::vector<Monitor> PanelPlatform::monitors() {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<Monitor> monitors;
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle frame{}, work_area{};
    gdk_monitor_get_geometry(monitor, &frame);
    gdk_monitor_get_workarea(monitor, &work_area);
    monitors.push_back(Monitor{rect_of(frame), rect_of(work_area)});
  }
  return monitors;
}

std::optional<std::size_t> PanelPlatform::primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
    if (gdk_display_get_monitor(display, i) == primary) return std::size_t(i);
  return gdk_display_get_n_monitors(display) > 0 ? std::optional<std::size_t>(0) : std::nullopt;
}

std::optional<Point> PanelPlatform::pointer() {
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  GdkDevice* device = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (device == nullptr) return std::nullopt;
  int x = 0, y = 0;
  gdk_device_get_position(device, nullptr, &x, &y);
  return Point{double(x), double(y)};
}

void PanelPlatform::place_panel(const Rect& frame) {
  int width = std::max(1, int(std::lround(frame.width)));
  int height = std::max(1, int(std::lround(frame.height)));
  gtk_window_resize(panel_, width, height);
  gtk_window_move(panel_, int(std::lround(frame.x)), int(std::lround(frame.y)));
}

// A window manager stacks a full-screen window above every window kept above, but keeps a window's
// transients above it: so the panel is made the transient of the game's frontmost window, each time
// it shows, since the game may have opened another since.
void PanelPlatform::stand_over_game() {
  const auto game = desktop_.frontmost_window_id(game_pid_);
  if (!game || game == game_window_) return;
  gtk_widget_realize(GTK_WIDGET(panel_));
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);  // the game's window may be gone already
  GdkWindow* foreign = gdk_x11_window_foreign_new_for_display(display, *game);
  gdk_x11_display_error_trap_pop_ignored(display);
  if (foreign == nullptr) return;
  gdk_window_set_transient_for(gtk_widget_get_window(GTK_WIDGET(panel_)), foreign);
  g_object_unref(foreign);
  game_window_ = *game;
}

void PanelPlatform::show_panel() {
  stand_over_game();
  gtk_widget_show_all(GTK_WIDGET(panel_));
  if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(panel_))) gdk_window_raise(window);
}

void PanelPlatform::hide_panel() {
  gtk_widget_hide(GTK_WIDGET(panel_));
}

bool PanelPlatform::panel_is_key() {
  return gtk_widget_get_visible(GTK_WIDGET(panel_)) && gtk_window_is_active(panel_);
}

// One line in one piece; everything runs on the main thread, so no two lines interleave. A failed
// write is not checked: the application closes our input and stops us.
void PanelPlatform::write_output(std::string_view line) {
  while (!line.empty()) {
    ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    line.remove_prefix(std::size_t(written));
  }
}

void PanelPlatform::terminate() {
  gtk_main_quit();
}

}  // namespace orlume::checkout_presenter::gtk
