// The panel's size, its monitor, and when it shows.

#include <gtest/gtest.h>

#include "fakes.hpp"

namespace orlume::checkout_presenter::testing {
namespace {

// The width is 446 or the work area's width less 40, whichever is smaller, and at least 1; the
// height is limited in the same way. On 30 wide, 30 - 40 is negative, so the width is 1 and the
// left edge (30 - 1) / 2 = 14.5. On the second monitor the left edge is 1600 + (1280 - 446) / 2 =
// 2017 and the top 30 + (994 - 300) / 2 = 377.
TEST(PanelGeometry, The446WidePanelIsCentredAndShrinksOnlyToFitTheWorkArea) {
  struct Case {
    Rect work_area;
    double requested;
    Rect frame;
    const char* why;
  } cases[] = {
      {{0, 0, 1600, 1000}, 320, {577, 340, 446, 320}, "fits"},
      {{0, 0, 400, 900}, 300, {20, 300, 360, 300}, "400 wide: 360"},
      {{0, 0, 30, 900}, 300, {14.5, 300, 1, 300}, "30 wide: 1"},
      {{0, 0, 1600, 900}, 2000, {577, 20, 446, 860}, "2,000 high on 900: 860"},
      {{0, 0, 1600, 900}, 0.5, {577, 449.5, 446, 1}, "0.5 high: 1"},
      {{1600, 30, 1280, 994}, 300, {2017, 377, 446, 300}, "a second monitor's work area"},
  };
  for (const auto& c : cases) EXPECT_EQ(panel_frame(c.work_area, c.requested), c.frame) << c.why;
}

// The result is an index into the list, or nothing. The window from 1500 to 2300 has only 100 of
// its 800 units on the first monitor, and that one is still chosen: order in the list decides, not
// the larger share. The primary there is the second monitor, so the answer cannot have come from
// it.
TEST(PanelGeometry, TheMonitorIsTheGameWindowsThenThePointersThenThePrimary) {
  const std::vector<Monitor> monitors = {Monitor{{0, 0, 1600, 1000}, {0, 0, 1600, 1000}},
                                         Monitor{{1600, 0, 1280, 1024}, {1600, 0, 1280, 1024}}};
  struct Case {
    std::optional<Rect> game;
    std::optional<Point> pointer;
    std::optional<std::size_t> primary;
    std::optional<std::size_t> chosen;
    const char* why;
  } cases[] = {
      {Rect{1700, 100, 800, 600}, Point{10, 10}, 0, 1, "the game on the second monitor"},
      {Rect{1500, 100, 800, 600}, std::nullopt, 1, 0, "across both: the first that intersects"},
      {Rect{5000, 5000, 10, 10}, Point{1700, 10}, 1, 1, "off every monitor: the primary, not the pointer's"},
      {std::nullopt, Point{1700, 10}, 0, 1, "no game window: under the pointer"},
      {std::nullopt, Point{-5, -5}, 1, 1, "the pointer on no monitor: the primary"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "nothing to go by"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(choose_monitor(PanelPlacement{monitors, c.primary, c.game, c.pointer}), c.chosen) << c.why;
}

TEST(Panel, StaysHiddenUntilThePageIsReadyAndMeasuredThenFollowsTheGame) {
  World world;
  world.post(R"({"kind":"resize","height":320})");
  EXPECT_FALSE(world.platform.shown) << "measured, not ready";
  ASSERT_TRUE(world.platform.frame.has_value()) << "a resize before ready sizes the panel";
  world.post(R"({"kind":"ready"})");
  EXPECT_TRUE(world.platform.shown);
  // Centring uses the work area, which starts at 30 and is 970 high: 30 + (970 - 320) / 2 = 355.
  EXPECT_EQ(world.platform.frame, (Rect{577, 355, 446, 320}));

  struct Step {
    std::optional<pid_t> frontmost;
    bool shown;
    const char* why;
  } steps[] = {
      {kOtherPid, false, "another application"},
      {kGamePid, true, "the game again"},
      {kOwnPid, true, "the panel itself"},
      {std::nullopt, false, "no active window"},
  };
  // The steps share one world, so each starts from the state the last one left. The panel's own
  // process must count like the game's, or clicking the panel would hide it.
  for (const auto& step : steps) {
    world.platform.frontmost = step.frontmost;
    world.presenter.foreground_changed();
    EXPECT_EQ(world.platform.shown, step.shown) << step.why;
  }
}

TEST(Panel, ReadyWithoutAHeightKeepsItHidden) {
  World world;
  world.post(R"({"kind":"ready"})");
  // The game is in front here, so the missing height is all that keeps the panel hidden.
  world.presenter.foreground_changed();
  EXPECT_FALSE(world.platform.shown);
}

// 1e999 is beyond the largest double. Whether it fails to parse or becomes infinite, it must set
// no frame.
TEST(Panel, OnlyAPositiveFiniteHeightSizesIt) {
  for (std::string height : {"0", "-3", "\"300\"", "null", "1e999"}) {
    World world;
    world.post(R"({"kind":"ready"})");
    world.post(R"({"kind":"resize","height":)" + height + "}");
    EXPECT_FALSE(world.platform.frame.has_value()) << height;
    EXPECT_FALSE(world.platform.shown) << height;
  }
  World fractional;
  fractional.post(R"({"kind":"resize","height":300.5})");
  // The height is kept as posted, without rounding, and a page that is not ready yet can already
  // set it.
  EXPECT_EQ(fractional.platform.frame->height, 300.5);
}

// The game moves while another program is in front, and the page posts no new height. The last
// height, 320, is used again on the second monitor's work area: 24 + (1000 - 320) / 2 = 364.
TEST(Panel, ComingBackRefitsItToTheMonitorTheGameMovedTo) {
  World world;
  world.platform.screens.push_back(Monitor{{1600, 0, 1280, 1024}, {1600, 24, 1280, 1000}});
  world.open();
  world.platform.frontmost = kOtherPid;
  world.presenter.foreground_changed();
  world.platform.game_bounds = Rect{1800, 200, 640, 480};
  world.platform.frontmost = kGamePid;
  world.presenter.foreground_changed();
  EXPECT_EQ(world.platform.frame, (Rect{2017, 364, 446, 320}));
}

TEST(Panel, WithNoMonitorItIsLeftAsItWas) {
  World world;
  world.platform.screens.clear();
  // The primary is cleared along with the list, since its index would point at no monitor.
  world.platform.primary.reset();
  world.post(R"({"kind":"resize","height":320})");
  EXPECT_FALSE(world.platform.frame.has_value());
}

// A second end must not terminate again, and a ready that arrives after the end must write
// nothing.
TEST(Panel, TheGameOrItsPageEndingEndsThePresenterOnce) {
  World world;
  world.presenter.end();
  world.presenter.end();
  world.post(R"({"kind":"ready"})");
  EXPECT_EQ(world.platform.terminations, 1);
  EXPECT_TRUE(world.platform.output.empty());
}

}  // namespace
}  // namespace orlume::checkout_presenter::testing
