/*
 * Picks a monitor for the panel, then sizes and centres the panel in the work area of the monitor
 * at that index.
 */
#include <algorithm>

#include "orlume/checkout_presenter/geometry.hpp"

namespace orlume::checkout_presenter {

// Edges are exclusive: a rectangle ending at x 100 does not meet one starting there.
bool Rect::intersects(const Rect& other) const {
  return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
         other.y < y + height;
}

bool Rect::contains(Point point) const {
  return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

std::optional<std::size_t> choose_monitor(const PanelPlacement& placement) {
  const auto& monitors = placement.monitors;
  auto first = [&](auto qualifies) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < monitors.size(); ++i)
      if (qualifies(monitors[i])) return i;
    return std::nullopt;
  };
  std::optional<std::size_t> chosen;
  // The pointer counts only when there are no game bounds; bounds that touch no monitor fall
  // through to the primary.
  if (placement.game_bounds) {
    // A window spanning two monitors goes to the lower index, however small its overlap there.
    chosen = first([&](const Monitor& m) { return m.frame.intersects(*placement.game_bounds); });
  } else if (placement.pointer) {
    chosen = first([&](const Monitor& m) { return m.frame.contains(*placement.pointer); });
  }
  if (chosen) return chosen;
  if (placement.primary && *placement.primary < monitors.size()) return placement.primary;
  return std::nullopt;
}

Rect panel_frame(const Rect& work_area, double requested_height) {
  double width = std::min(kPanelWidth, std::max(work_area.width - kScreenMargin, 1.0));
  // A work area smaller than the margin still yields a size of 1, not a negative one.
  double height = std::min(std::max(requested_height, 1.0), std::max(work_area.height - kScreenMargin, 1.0));
  double mid_x = work_area.x + work_area.width / 2;
  double mid_y = work_area.y + work_area.height / 2;
  return Rect{mid_x - width / 2, mid_y - height / 2, width, height};
}

}  // namespace orlume::checkout_presenter
