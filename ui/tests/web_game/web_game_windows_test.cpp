// The web-game window bookkeeping: labels handed out once per game, only to the owner, and taken
// back whenever the owner changes.

#include <gtest/gtest.h>

#include <variant>

#include "orlume/core/json/write.hpp"
#include "orlume/native/web_game/windows.hpp"

namespace orlume::native::web_game_lifetime {
namespace {

// Checks the window bookkeeping by itself, with no application or daemon. Opening a game yields a
// new label, the label it already has, or a refusal, and label_of() turns that result into text.
// An owner has to be set first, and setting a different one or removing it returns the labels
// whose windows must go.
std::string label_of(const Opening& opening) {
  if (const auto* opened = std::get_if<open::Opened>(&opening)) return "opened " + opened->label;
  if (const auto* existing = std::get_if<open::Existing>(&opening)) return "existing " + existing->label;
  return "refused";
}

std::string written(const Windows& windows) {
  auto text = json::write(windows.snapshot());
  return text ? *text : "unwritable";
}

TEST(WebGameWindows, HandsOutOneLabelPerGameToTheOwnerOnly) {
  Windows windows;
  EXPECT_EQ(label_of(windows.open("p", "g")), "refused") << "no owner yet";
  // own() returns the labels it takes back, so a first owner gets an empty list.
  EXPECT_TRUE(windows.own("p", 3).empty());
  EXPECT_EQ(label_of(windows.open("q", "g")), "refused") << "another player";
  EXPECT_EQ(label_of(windows.open("p", "g-b")), "opened web-game-1");
  // Labels are numbered by opening order, so g-a gets 2 although it sorts before g-b.
  EXPECT_EQ(label_of(windows.open("p", "g-a")), "opened web-game-2");
  EXPECT_EQ(label_of(windows.open("p", "g-b")), "existing web-game-1");
  // Listed by game id, not in the order the windows opened.
  EXPECT_EQ(written(windows),
            R"({"playerId":"p","accountRevision":3,"games":[{"gameId":"g-a","windowId":"web-game-2"},)"
            R"({"gameId":"g-b","windowId":"web-game-1"}]})");

  // Player, game and label must match together. The next two lines each change one of them and are
  // refused.
  EXPECT_TRUE(windows.current("p", "g-b", "web-game-1"));
  EXPECT_FALSE(windows.current("q", "g-b", "web-game-1"));
  EXPECT_FALSE(windows.current("p", "g-a", "web-game-1"));
  windows.close("web-game-1");
  EXPECT_FALSE(windows.current("p", "g-b", "web-game-1"));
  EXPECT_EQ(label_of(windows.open("p", "g-b")), "opened web-game-3") << "labels are never reused";
}

TEST(WebGameWindows, ANewOwnerOrRevisionTakesEveryLabelBack) {
  struct Case {
    const char* why;
    std::optional<std::string> player;
    std::uint64_t revision;
    std::size_t taken;
  };
  // Two games are open in each case, so a change takes both labels and an identical owner takes
  // none.
  const Case cases[] = {
      {"the same player at the same revision", "p", 1, 0},
      {"the same player at a new revision", "p", 2, 2},
      {"another player", "q", 1, 2},
      {"signed out", std::nullopt, 1, 2},
  };
  for (const Case& c : cases) {
    // A new object per case keeps one case's owner and labels out of the next.
    Windows windows;
    (void)windows.own("p", 1);
    (void)windows.open("p", "g1");
    (void)windows.open("p", "g2");
    EXPECT_EQ(windows.own(c.player, c.revision).size(), c.taken) << c.why;
  }
  Windows windows;
  (void)windows.own("p", 1);
  (void)windows.open("p", "g1");
  EXPECT_EQ(windows.disown(), std::vector<std::string>{"web-game-1"});
  EXPECT_EQ(written(windows), R"({"playerId":null,"accountRevision":null,"games":[]})");
  // Without an owner, even the player who had this game open is refused.
  EXPECT_EQ(label_of(windows.open("p", "g1")), "refused");
}

}  // namespace
}  // namespace orlume::native::web_game_lifetime
