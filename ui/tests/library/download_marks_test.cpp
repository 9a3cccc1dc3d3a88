// The analytics marks of desktop_download and desktop_install against the stand-in daemon: what is marked
// before the daemon is asked stays, a play the daemon refused is no play.

#include <gtest/gtest.h>

#include <algorithm>

#include "analytics_application.hpp"
#include "orlume/testing/library_states.hpp"

namespace orlume::native::test {
namespace {

using orlume::analytics::Analytics;

// A library of one installed game, served by the stand-in daemon as this application's own.
class DownloadMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    application_.set_up();
    application_.sign_in_adult();
    const std::string account =
        R"({"revision":1,"status":"signed_in","player":{"userId":"user_1","name":"Player","handle":"player"},"problem":null})";
    const std::string library = orlume::testing::library_snapshot(
        {orlume::testing::library_item({.game_id = "game_lantern", .title = "Lantern"})}, 1, "user_1");
    auto connected = application_.connect({.accounts = {account}, .libraries = {library}});
    ASSERT_TRUE(connected.ok) << connected.json;
  }

  template <typename Look>
  auto look(Look&& at) {
    return analytics::shared_of(application_.app())->with(std::forward<Look>(at));
  }

  // Plays recorded so far: held, queued or already received by the endpoint.
  std::size_t plays() {
    const auto named_play = [](const auto& event) { return event.event == "play_clicked"; };
    const std::size_t kept = look([&](Analytics& state) {
      return static_cast<std::size_t>(std::ranges::count_if(state.queue, named_play) +
                                      std::ranges::count_if(state.held, named_play));
    });
    return kept + static_cast<std::size_t>(std::ranges::count(application_.received_names(), "play_clicked"));
  }

  AnalyticsApplication application_;
  // No display: a launched demo game ends at once, without a window.
  orlume::testing::ScopedVariable display_{"DISPLAY", ""};
};

TEST_F(DownloadMarks, APlayTheDaemonRefusesRecordsNoPlayWhileACancelIsMarkedWhateverTheAnswer) {
  auto play = application_.headless.call("desktop_download", R"({"gameId":"game_copper","action":"play"})");
  EXPECT_FALSE(play.ok);
  EXPECT_EQ(play.json, R"("not_owned")");

  auto cancel =
      application_.headless.call("desktop_download", R"({"gameId":"game_copper","action":"cancel"})");
  EXPECT_EQ(cancel.json, R"("not_owned")");
  EXPECT_TRUE(look([](Analytics& state) { return state.cancelled_games.contains("game_copper"); }));

  auto accepted =
      application_.headless.call("desktop_download", R"({"gameId":"game_lantern","action":"play"})");
  EXPECT_EQ(accepted.json, "null");
  // Only the accepted play counts: one, however far the sender has taken it. A batch on its way to
  // the endpoint is counted nowhere for a moment, so a count can read low but never high.
  EXPECT_TRUE(application_.eventually([&] { return plays() == 1; }));
  EXPECT_LE(plays(), 1u);

  auto install =
      application_.headless.call("desktop_install", R"({"gameId":"game_copper","title":"Copper Harbor"})");
  EXPECT_EQ(install.json, R"("release_unavailable")") << "the game is not in the catalogue";
  EXPECT_TRUE(look([](Analytics& state) { return state.requested_games.contains("game_copper"); }))
      << "an install is marked as the player's own before the daemon is asked";
}

}  // namespace
}  // namespace orlume::native::test
