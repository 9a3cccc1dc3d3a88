#pragma once
// What the presenter reads from the X11 window manager (EWMH): the active window's process, the
// game's frontmost window, and changes of the active window.

#include <sys/types.h>

#include <functional>
#include <optional>

#include <gdk/gdk.h>

#include "orlume/checkout_presenter/geometry.hpp"

namespace orlume::checkout_presenter::gtk {

class X11Desktop {
 public:
  explicit X11Desktop(GdkDisplay* display);
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // The process behind _NET_ACTIVE_WINDOW, by its _NET_WM_PID.
  [[nodiscard]] std::optional<pid_t> active_pid() const;
  // The viewable window of `pid` highest in _NET_CLIENT_LIST_STACKING, in root coordinates.
  [[nodiscard]] std::optional<Rect> frontmost_window_of(pid_t pid) const;
  // The same window's X id.
  [[nodiscard]] std::optional<unsigned long> frontmost_window_id(pid_t pid) const;
  // Calls `changed` whenever _NET_ACTIVE_WINDOW changes to name a window.
  void watch_active_window(std::function<void()> changed);

 private:
  [[nodiscard]] bool some_window_active() const;
  static GdkFilterReturn on_root_event(GdkXEvent* event, GdkEvent*, gpointer self);

  GdkDisplay* display_;
  GdkWindow* root_;
  std::function<void()> changed_;
};

}  // namespace orlume::checkout_presenter::gtk
