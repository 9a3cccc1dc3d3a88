// Where a press on an undecorated window's view resizes it instead of reaching the page.

#include "src/resize_edges.hpp"

#include <gtest/gtest.h>

namespace orlume::platform::gtk {
namespace {

// The cases trace half-open bounds in an 800 by 600 view: the left band is 0 <= x < 5 and the
// right one 795 <= x < 800. A corner needs a point in one band and less than 16 pixels from the
// adjoining side: (15, 2) lies in the top band and near the left, so it is north-west, while (16,
// 2) is plain north and (10, 10) lies in no band. At (790, 597) the point is 3 pixels from the
// bottom and 10 from the right, so south-east.
TEST(ResizeEdges, ABandAlongEachSideResizesAndCornersReachFurtherAlongTheSides) {
  constexpr double kWidth = 800;
  constexpr double kHeight = 600;
  struct Case {
    double x;
    double y;
    std::optional<GdkWindowEdge> edge;
    const char* why;
  } cases[] = {
      {400, 300, std::nullopt, "the middle belongs to the page"},
      {0, 300, GDK_WINDOW_EDGE_WEST, "the left side"},
      {4.9, 300, GDK_WINDOW_EDGE_WEST, "the last pixel of the left band"},
      {5, 300, std::nullopt, "the band is 5 pixels wide"},
      {799, 300, GDK_WINDOW_EDGE_EAST, "the right side"},
      {795, 300, GDK_WINDOW_EDGE_EAST, "the first pixel of the right band"},
      {794.9, 300, std::nullopt, "just inside the right band"},
      {400, 0, GDK_WINDOW_EDGE_NORTH, "the top"},
      {400, 599, GDK_WINDOW_EDGE_SOUTH, "the bottom"},
      {0, 0, GDK_WINDOW_EDGE_NORTH_WEST, "the top left corner"},
      {15, 2, GDK_WINDOW_EDGE_NORTH_WEST, "a corner reaches 16 pixels along the top"},
      {16, 2, GDK_WINDOW_EDGE_NORTH, "past a corner's reach the side resizes alone"},
      {2, 15, GDK_WINDOW_EDGE_NORTH_WEST, "and 16 pixels down the left side"},
      {10, 10, std::nullopt, "within a corner's reach but near no side"},
      {799, 0, GDK_WINDOW_EDGE_NORTH_EAST, "the top right corner"},
      {0, 599, GDK_WINDOW_EDGE_SOUTH_WEST, "the bottom left corner"},
      {790, 597, GDK_WINDOW_EDGE_SOUTH_EAST, "near the bottom right corner"},
      {-1, 300, std::nullopt, "left of the view"},
      {800, 300, std::nullopt, "right of the view"},
      {400, 600, std::nullopt, "below the view"},
  };
  for (const auto& c : cases) EXPECT_EQ(edge_at(c.x, c.y, kWidth, kHeight), c.edge) << c.why;
}

TEST(ResizeEdges, AViewOfNoSizeHasNoEdge) {
  // With no width, no x satisfies 0 <= x < width, so even the origin is outside, as (800, 300) is
  // above.
  EXPECT_EQ(edge_at(0, 0, 0, 0), std::nullopt);
}

}  // namespace
}  // namespace orlume::platform::gtk
