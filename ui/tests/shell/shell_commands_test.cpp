/*
 * Calls the shell's desktop commands by name on a headless application and compares the JSON they
 * answer and the state they leave behind. Most tests prepare the shared desktop state directly,
 * call the command, then read the state, the window or the recorded window changes back. The
 * tables run one command over many inputs, while the link and fullscreen tests depend on the order
 * of their calls, since each call changes what the next one finds. One test leaves the application
 * out and runs the acknowledgement against a second thread that keeps raising the request counter.
 */
#include <gtest/gtest.h>

#include "orlume/environment/environment.hpp"
#include "orlume/native/links/commands.hpp"
#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/testing/headless_application.hpp"

namespace orlume::native {
namespace {

std::string production_website() {
  return std::string(environment::Environment(environment::Environment::Production).website_origin());
}

// An accepted slug is percent-encoded into the address, so "abc:def" ends in abc%3Adef. A refused
// one answers with ok false and a sentence for the player as the JSON string; a leading dash, an
// empty slug and a space are each refused.
TEST(GameLink, AnswersTheWebsitePageOrRefusesTheSlug) {
  test::HeadlessApplication fixture;
  struct Case {
    const char* args;
    bool ok;
    std::string json;
  } cases[] = {
      {R"({"game":"abc:def"})", true, "\"" + production_website() + "/games/abc%3Adef\""},
      {R"({"game":"space-race_2.0"})", true, "\"" + production_website() + "/games/space-race_2.0\""},
      {R"({"game":"-x"})", false, "\"This game page isn\u2019t available\""},
      {R"({"game":""})", false, "\"This game page isn\u2019t available\""},
      {R"({"game":"a b"})", false, "\"This game page isn\u2019t available\""},
  };
  for (const auto& c : cases) {
    auto answer = fixture.call("desktop_game_link", c.args);
    EXPECT_EQ(answer.ok, c.ok) << c.args;
    EXPECT_EQ(answer.json, c.json) << c.args;
  }
}

TEST(TakeLink, AnswersThePendingLinkOnce) {
  test::HeadlessApplication fixture;
  EXPECT_EQ(fixture.call("desktop_take_link").json, "null");
  {
    // The inner block releases the mutex before the next call, which would otherwise run while
    // this thread still holds it.
    std::lock_guard lock(fixture.state.desktop->pending_link_mutex);
    fixture.state.desktop->pending_link = link::Link{link::Link::Page{link::Page::inbox}};
  }
  EXPECT_EQ(fixture.call("desktop_take_link").json, R"({"kind":"page","page":"inbox"})");
  EXPECT_EQ(fixture.call("desktop_take_link").json, "null");
}

TEST(QuitShown, RaisesTheAcknowledgementToTheGenerationAndNeverLowersIt) {
  struct Case {
    std::uint64_t generation;
    std::uint64_t acknowledged_before;
    std::uint64_t acknowledged_after;
  } cases[] = {
      {0, 0, 0},  // no quit request yet
      {2, 0, 2},  // two requests
      {2, 2, 2},  // again
      {2, 5, 5},  // never lowered
  };
  for (const auto& c : cases) {
    test::HeadlessApplication fixture;
    // Both counters are written directly, which allows a start such as acknowledged 5 with
    // generation 2, where copying the generation over would lower the value.
    fixture.state.desktop->quit_generation = c.generation;
    fixture.state.desktop->quit_acknowledged = c.acknowledged_before;
    auto answer = fixture.call("desktop_quit_shown");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.json, "null");
    EXPECT_EQ(fixture.state.desktop->quit_acknowledged.load(), c.acknowledged_after) << c.generation;
  }
}

TEST(QuitShown, NeverLowersTheAcknowledgementWhileRequestsRace) {
  Desktop desktop;
  std::atomic<bool> stop = false;
  // Raises the generation without pause, so that it can change in the middle of an
  // acknowledgement. The thread uses `desktop` and `stop` by reference and must be joined before
  // they go out of scope.
  std::thread requests([&] {
    while (!stop) ++desktop.quit_generation;
  });
  std::uint64_t last = 0;
  for (int i = 0; i < 10000; ++i) {
    desktop_quit_shown(desktop);
    const std::uint64_t now = desktop.quit_acknowledged.load();
    EXPECT_GE(now, last);
    last = now;
  }
  stop = true;
  requests.join();
  // The generation only grows, and an acknowledgement takes a value the generation has already
  // had, so it can never end up ahead.
  EXPECT_LE(desktop.quit_acknowledged.load(), desktop.quit_generation.load());
}

// Each call must record exactly two changes, the theme first. Colours are normalised to eight
// digits: " fff " loses its spaces, has each digit doubled and gains full opacity as #ffffffff,
// while the object form keeps its own alpha, so 1, 2, 3, 4 becomes #01020304. A null or absent
// theme gives "system".
TEST(SetTheme, SetsTheCallingWindowsAppearanceThenItsBackground) {
  test::HeadlessApplication fixture;
  struct Case {
    const char* args;
    std::vector<std::string> changes;
  } cases[] = {
      {R"({"theme":"Dark","background":"#0a0a0a"})", {"theme dark", "background #0a0a0aff"}},
      {R"({"theme":"system","background":" fff "})", {"theme light", "background #ffffffff"}},
      {R"({"theme":null,"background":"#ffffff"})", {"theme system", "background #ffffffff"}},
      {R"({"background":{"red":1,"green":2,"blue":3,"alpha":4}})", {"theme system", "background #01020304"}},
  };
  for (const auto& c : cases) {
    // The application is shared by all cases and its list of changes keeps growing, so only the
    // entries added after this count belong to the current case.
    const auto before = fixture.window_changes().size();
    auto answer = fixture.call("desktop_set_theme", c.args);
    EXPECT_EQ(answer.json, "null") << c.args;
    auto changes = fixture.window_changes();
    EXPECT_EQ(std::vector<std::string>(changes.begin() + before, changes.end()), c.changes) << c.args;
  }
}

TEST(ToggleFullscreen, TwoTogglesReturnTheWindowToItsState) {
  test::HeadlessApplication fixture;
  EXPECT_EQ(fixture.call("desktop_toggle_fullscreen").json, "null");
  EXPECT_TRUE(fixture.app->window("main")->state()->fullscreen);
  EXPECT_EQ(fixture.call("desktop_toggle_fullscreen").json, "null");
  EXPECT_FALSE(fixture.app->window("main")->state()->fullscreen);
}

}  // namespace
}  // namespace orlume::native
