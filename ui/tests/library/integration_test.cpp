// The ready-to-play notification: which changes between two library states announce a game, and what
// reaches the notification server.

#include <gtest/gtest.h>

#include "orlume/core/json/record.hpp"
#include "orlume/native/library/integration.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/library_states.hpp"

namespace orlume::native::test {
namespace {

using orlume::testing::library_item;
using orlume::testing::library_snapshot;

// Goes through JSON text instead of filling a Snapshot by hand, so each state in these tests has
// passed the real reader. A text that does not read marks the test failed, yet the function still
// returns an empty snapshot, because a fatal ASSERT cannot be used where a value is returned.
orlume::library::Snapshot state(const std::vector<std::string>& items, std::string_view player = "player-1",
                                bool notifications = true) {
  auto read = json::read_text<orlume::library::Snapshot>(library_snapshot(items, 1, player, notifications));
  EXPECT_TRUE(read.has_value()) << read.error().text;
  return read.value_or(orlume::library::Snapshot{});
}

std::string item(std::string_view status, std::string_view title = "Lantern", std::string_view game = "g1") {
  return library_item(
      {.game_id = std::string(game), .status = std::string(status), .title = std::string(title)});
}

std::string private_item(std::string_view status) {
  std::string text = item(status, "Lantern beta");
  // Inserts right after the opening brace, so the item text must start with that brace and have at
  // least one member for the comma to join: {"a":1} becomes {"privateReleaseId":"r1","a":1}. The
  // game stays g1, so a public and a private item differ in release but share the game.
  return text.insert(1, R"("privateReleaseId":"r1",)");
}

TEST(ReadyToPlay, OnlyADownloadThatCompletesForTheSamePlayerWithNotificationsOnAnnouncesItsGame) {
  struct Case {
    const char* why;
    orlume::library::Snapshot last;
    orlume::library::Snapshot now;
    std::vector<std::string> titles;
  };
  // The two private rows show that items are matched by release as well as game. Matched by g1
  // alone, the last row would announce Lantern although another release was downloading. Titles
  // are compared in order, and an empty list means silence.
  const Case cases[] = {
      {"downloading to complete", state({item("downloading")}), state({item("complete")}), {"Lantern"}},
      {"queued and verifying count too",
       state({item("queued"), item("verifying", "Orbit", "g2")}),
       state({item("complete"), item("complete", "Orbit", "g2")}),
       {"Lantern", "Orbit"}},
      {"notifications off", state({item("downloading")}), state({item("complete")}, "player-1", false), {}},
      {"paused before", state({item("paused")}), state({item("complete")}), {}},
      {"failed before", state({item("failed")}), state({item("complete")}), {}},
      {"already complete", state({item("complete")}), state({item("complete")}), {}},
      {"new to the library and complete", state({}), state({item("complete")}), {}},
      {"another player", state({item("downloading")}, "player-2"), state({item("complete")}), {}},
      {"only the private version that changed",
       state({item("complete"), private_item("downloading")}),
       state({item("complete"), private_item("complete")}),
       {"Lantern beta"}},
      {"the public release is another item than the private one",
       state({private_item("downloading")}),
       state({item("complete")}),
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(integration::ready_to_play(c.last, c.now), c.titles) << c.why;
}

// observe compares each state with the one given before it, so the order of these calls is the
// test.
TEST(ReadyToPlay, IsPostedWhileTheMainWindowIsInTheBackgroundAndNeverTwice) {
  HeadlessApplication application;
  const auto notified = [&] { return application.journal->all<platform::headless::entry::Notified>(); };

  integration::observe(*application.app, state({item("downloading", "Tom & Jerry")}));
  EXPECT_TRUE(notified().empty()) << "the first state only starts the comparison";
  integration::observe(*application.app, state({item("complete", "Tom & Jerry")}));
  // The repeated state is compared with one that is already complete, so the count stays at one.
  integration::observe(*application.app, state({item("complete", "Tom & Jerry")}));
  ASSERT_EQ(notified().size(), 1u);
  EXPECT_EQ(notified()[0].title, "Tom & Jerry is ready to play");
  EXPECT_EQ(notified()[0].body, "Open Orlume Games to play.");
  EXPECT_TRUE(integration::notifications_wanted(*application.app));

  application.backend->set_focus("main", true);
  application.backend->pump();
  // A game not yet announced, so the silence comes from the focused window; the one entry still
  // counted is the earlier one.
  integration::observe(*application.app, state({item("downloading", "Orbit", "g2")}));
  integration::observe(*application.app, state({item("complete", "Orbit", "g2")}));
  EXPECT_EQ(notified().size(), 1u) << "the player is looking at the window";
}

}  // namespace
}  // namespace orlume::native::test
