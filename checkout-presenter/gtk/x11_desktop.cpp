/*
 * Answers which process is active, which viewable window of a process lies on top, and where it
 * stands, from properties on the root window and on the windows themselves. Every query sets an
 * ErrorTrap for its requests and reads lists of ids through property_values; window_pid turns a
 * window into its process. Watching installs one filter on the root window's events, which calls
 * the stored callback when the active window changes to a real one. The filter holds a raw pointer
 * to the object, so the destructor takes it off.
 */
#include "x11_desktop.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <vector>

namespace orlume::checkout_presenter::gtk {
namespace {

// The values of a 32-bit-format property (Xlib hands them over as longs).
std::vector<unsigned long> property_values(Display* x, Window window, const char* name, Atom type) {
  Atom atom = XInternAtom(x, name, False);
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  // Success alone is not enough: a property that is absent or of another type also succeeds, with
  // a different actual type, and then the result stays empty. The read stops at 65536 32-bit
  // units.
  if (XGetWindowProperty(x, window, atom, 0, 65536, False, type, &actual_type, &format, &count, &remaining,
                         &data) == Success &&
      actual_type == type && format == 32 && data != nullptr) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  // Freed outside the check above, since a reply of the wrong type or format can bring a buffer
  // too.
  if (data != nullptr) XFree(data);
  return values;
}

std::optional<pid_t> window_pid(Display* x, Window window) {
  auto pid = property_values(x, window, "_NET_WM_PID", XA_CARDINAL);
  if (pid.empty() || pid[0] == 0) return std::nullopt;
  return static_cast<pid_t>(pid[0]);
}

// Windows may vanish between two requests: their errors are expected and dropped.
class ErrorTrap {
 public:
  explicit ErrorTrap(GdkDisplay* display) : display_(display) { gdk_x11_display_error_trap_push(display_); }
  ~ErrorTrap() { gdk_x11_display_error_trap_pop_ignored(display_); }

 private:
  GdkDisplay* display_;
};

}  // namespace

X11Desktop::X11Desktop(GdkDisplay* display) : display_(display), root_(gdk_get_default_root_window()) {}

X11Desktop::~X11Desktop() {
  // A stored callback doubles as the sign that the filter was installed.
  if (changed_) gdk_window_remove_filter(root_, on_root_event, this);
}

std::optional<pid_t> X11Desktop::active_pid() const {
  ErrorTrap trap(display_);
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  auto active = property_values(x, GDK_WINDOW_XID(root_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (active.empty() || active[0] == None) return std::nullopt;
  return window_pid(x, active[0]);
}

std::optional<unsigned long> X11Desktop::frontmost_window_id(pid_t pid) const {
  ErrorTrap trap(display_);
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  auto stacking =
      property_values(x, GDK_WINDOW_XID(root_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);  // bottom to top
  // Walking from the end meets the topmost window first, so the first viewable match is the
  // answer. Minimised windows of the process are passed over.
  for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
    if (window_pid(x, *it) != pid) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, *it, &attributes) && attributes.map_state == IsViewable) return *it;
  }
  return std::nullopt;
}

std::optional<Rect> X11Desktop::frontmost_window_of(pid_t pid) const {
  const auto window = frontmost_window_id(pid);
  if (!window) return std::nullopt;
  ErrorTrap trap(display_);
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  XWindowAttributes attributes{};
  int root_x = 0, root_y = 0;
  Window child = None;
  // The attributes give a position relative to the parent, which is often the window manager's
  // frame, so the window's own corner (0, 0) is translated to the root instead. A window that
  // closed since the lookup makes either call fail.
  if (!XGetWindowAttributes(x, *window, &attributes) ||
      !XTranslateCoordinates(x, *window, GDK_WINDOW_XID(root_), 0, 0, &root_x, &root_y, &child))
    return std::nullopt;
  return Rect{double(root_x), double(root_y), double(attributes.width), double(attributes.height)};
}

void X11Desktop::watch_active_window(std::function<void()> changed) {
  // The filter goes in once; a later call only replaces the callback.
  if (!changed_) {
    // The new bit is added to the present mask, because setting it alone would drop the root
    // events already selected.
    gdk_window_set_events(root_, GdkEventMask(gdk_window_get_events(root_) | GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root_, on_root_event, this);
  }
  changed_ = std::move(changed);
}

bool X11Desktop::some_window_active() const {
  ErrorTrap trap(display_);
  auto active =
      property_values(GDK_DISPLAY_XDISPLAY(display_), GDK_WINDOW_XID(root_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return !active.empty() && active[0] != None;
}

// A window manager hands the focus over through no active window at all (openbox sets None when
// the old window's focus goes, then the new one): that is no switch to another program, and hiding
// the panel then would take the focus from it as the player clicks it.
GdkFilterReturn X11Desktop::on_root_event(GdkXEvent* event, GdkEvent*, gpointer self) {
  auto* desktop = static_cast<X11Desktop*>(self);
  const auto* x_event = static_cast<const XEvent*>(event);
  if (x_event->type == PropertyNotify &&
      x_event->xproperty.atom ==
          gdk_x11_get_xatom_by_name_for_display(desktop->display_, "_NET_ACTIVE_WINDOW") &&
      desktop->some_window_active()) {
    desktop->changed_();
  }
  return GDK_FILTER_CONTINUE;
}

}  // namespace orlume::checkout_presenter::gtk
