// desktop_game_page's and a play's analytics: the application with analytics set up as start-up does
// it, the stand-in daemon on the shipped demo data (with a catalogue of one game where a test needs
// a game no one has touched), and a loopback batch endpoint that receives what the sender posts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analytics_application.hpp"
#include "orlume/testing/scoped_variable.hpp"

namespace orlume::native::test {
namespace {

// One game, with only its required members.
constexpr std::string_view kCatalogue =
    R"({"push_interval_ms":60000,"states":[{"state":"catalog","version":16,"page":{"items":[)"
    R"({"id":"game_lantern","title":"Lantern","subtitle":"","description":"","tags":[],"platforms":[],)"
    R"("accessModel":"free"}],"nextCursor":null}}]})";

// "game_saved game_lantern saved=true": an event's name and its game properties.
std::string summary(const json::Value& event) {
  std::string text = event.find("event")->as_string();
  const json::Value* properties = event.find("properties");
  for (const char* key : {"game_id", "saved", "liked"}) {
    const json::Value* value = properties == nullptr ? nullptr : properties->find(key);
    if (value == nullptr) continue;
    text += value->is_string() ? " " + value->as_string()
                               : std::string(" ") + key + "=" + (value->as_bool() ? "true" : "false");
  }
  return text;
}

struct Case {
  const char* why;
  std::string arguments;
  std::string answer;  // the start of the answer's JSON
};

std::string arguments(std::string_view player, std::string_view action) {
  return R"({"playerId":")" + std::string(player) + R"(","gameId":"game_lantern","action":)" +
         std::string(action) + "}";
}

TEST(GamePageAnalytics, ASaveOrLikeTheDaemonTookIsCountedWithTheValueThePageAsked) {
  AnalyticsApplication application;
  // The shipped demo data with the catalogue replaced.
  ASSERT_TRUE(
      application.world.start({.changed = {{"catalog.json", std::string(kCatalogue)}}, .quiet = true}));
  application.set_up();
  application.sign_in_adult();

  const Case cases[] = {
      {"a save", arguments("player-demo", R"({"kind":"save","saved":true})"), R"({"playerId":"player-demo")"},
      {"an unlike of a game never liked: the value asked, not the snapshot's",
       arguments("player-demo", R"({"kind":"like","liked":false})"), R"({"playerId":"player-demo")"},
      {"a read counts nothing", arguments("player-demo", R"({"kind":"read"})"),
       R"({"playerId":"player-demo")"},
      {"a comment counts nothing",
       arguments("player-demo", R"({"kind":"comment","body":"Lovely","key":"k1"})"),
       R"({"playerId":"player-demo")"},
      {"a save the daemon refused counts nothing",
       arguments("player-other", R"({"kind":"save","saved":true})"), R"("sign_in_required")"},
      {"a like, the last of the table", arguments("player-demo", R"({"kind":"like","liked":true})"),
       R"({"playerId":"player-demo")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto answer = application.headless.call("desktop_game_page", c.arguments);
    EXPECT_TRUE(answer.json.starts_with(c.answer)) << answer.json;
  }

  // "app_opened" and the three counted; one counted wrongly would take the last one's place.
  ASSERT_TRUE(application.eventually([&] { return application.received_events().size() >= 4; }));
  std::vector<std::string> counted;
  for (const auto& event : application.received_events()) {
    if (event.find("event")->as_string() != "app_opened") counted.push_back(summary(event));
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"game_saved game_lantern saved=true",
                                               "game_liked game_lantern liked=false",
                                               "game_liked game_lantern liked=true"}));
}

TEST(GamePageAnalytics, TheDemoWorldsOwnGamesAreCountedWhenLikedSavedAndPlayed) {
  AnalyticsApplication application;
  // No display: the demo game started by the play ends at once, without a window.
  orlume::testing::ScopedVariable no_display("DISPLAY", "");
  ASSERT_TRUE(application.world.start({.quiet = true}));
  application.set_up();
  application.sign_in_adult("player-demo");

  // game_001 is in the demo catalogue and installed in the demo library.
  for (const char* action : {R"({"kind":"like","liked":true})", R"({"kind":"save","saved":true})"}) {
    const auto answer = application.headless.call(
        "desktop_game_page",
        R"({"playerId":"player-demo","gameId":"game_001","action":)" + std::string(action) + "}");
    EXPECT_TRUE(answer.ok) << answer.json;
  }
  const auto played =
      application.headless.call("desktop_download", R"({"gameId":"game_001","action":"play"})");
  EXPECT_EQ(played.json, "null");

  ASSERT_TRUE(application.eventually([&] { return application.received("play_clicked").has_value(); }));
  std::vector<std::string> counted;
  for (const auto& event : application.received_events()) {
    if (event.find("event")->as_string() != "app_opened") counted.push_back(summary(event));
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"game_liked game_001 liked=true",
                                               "game_saved game_001 saved=true", "play_clicked game_001"}));
}

}  // namespace
}  // namespace orlume::native::test
