#pragma once
// Where the panel goes: centred on the work area of the monitor that shows the game. Coordinates
// are the window system's: origin at the top left of the screen, y growing downward.

#include <cstddef>
#include <optional>
#include <span>

namespace orlume::checkout_presenter {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  [[nodiscard]] bool intersects(const Rect& other) const;
  [[nodiscard]] bool contains(Point point) const;
  bool operator==(const Rect&) const = default;
};

struct Monitor {
  Rect frame;
  Rect work_area;  // without panels and docks
};

inline constexpr double kPanelWidth = 446;
inline constexpr double kPanelInitialHeight = 300;
inline constexpr double kScreenMargin = 40;

struct PanelPlacement {
  std::span<const Monitor> monitors;
  std::optional<std::size_t> primary;  // index into `monitors`
  std::optional<Rect> game_bounds;     // the game's frontmost window
  std::optional<Point> pointer;
};

// With game bounds: the first monitor that intersects them; without: the first under the
// pointer; otherwise the primary monitor; none when there is no such monitor either.
[[nodiscard]] std::optional<std::size_t> choose_monitor(const PanelPlacement& placement);

// The panel's frame for the page's requested height on that monitor's work area: 446 wide unless the
// area is too narrow, never smaller than 1 by 1, centred.
[[nodiscard]] Rect panel_frame(const Rect& work_area, double requested_height);

}  // namespace orlume::checkout_presenter
