#pragma once
// An undecorated window has no border for the window manager to resize it by, and its page draws
// none: a thin band along the edges of the window's own web view starts the window system's
// resize instead, with the matching cursor while the pointer is over it.

#include <gdk/gdk.h>

#include <optional>

namespace orlume::platform::gtk {

inline constexpr double kEdgeBand = 5;      // pixels along each side that resize
inline constexpr double kCornerReach = 16;  // how far along a side a corner's diagonal resize reaches

// The edge or corner under a point of a view of `width` by `height` pixels, or none inside.
[[nodiscard]] std::optional<GdkWindowEdge> edge_at(double x, double y, double width, double height);

}  // namespace orlume::platform::gtk
