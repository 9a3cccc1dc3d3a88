// What each store command answers the page when the daemon gives no usable reply: the application's
// wiring on the headless backend against no daemon, or a stand-in daemon whose replies are spoilt.
// A reply that never comes ends the same way once the kind's deadline passes (the artwork test
// waits for one; the deadlines themselves are held by the protocol's limits test).

#include <gtest/gtest.h>

#include <string>

#include "orlume/testing/application_world.hpp"

namespace orlume::native::catalog {
namespace {

struct Command {
  const char* name;
  const char* arguments;
  const char* failure;  // the JSON string the page receives
};

constexpr Command kCommands[] = {
    {"desktop_catalog", "{}", R"("Could not load Orlume's games. Try again.")"},
    {"desktop_artwork", R"({"path":"art/game_001/icon"})", R"("Artwork unavailable")"},
    {"desktop_game_detail", R"({"game":"game_001"})", "\"This game\u2019s page couldn\u2019t load.\""},
    {"desktop_game_comments", R"({"game":"game_001","query":{"sort":"new"}})",
     "\"Comments couldn\u2019t load.\""},
    {"desktop_game_updates", R"({"game":"game_001"})",
     "\"Updates couldn\u2019t load right now. Try again in a moment.\""},
    {"desktop_game_page", R"({"playerId":"player-demo","gameId":"game_001","action":{"kind":"read"}})",
     R"("unavailable")"},
    {"desktop_saved_games", R"({"playerId":"player-demo"})", R"("unavailable")"},
    {"desktop_discovery", R"({"playerId":"player-demo","action":{"kind":"start"}})", R"("unavailable")"},
    {"desktop_front_page", "{}", R"("unavailable")"},
    {"desktop_store_events", R"({"events":[]})", R"("unavailable")"},
    {"desktop_remix", R"({"playerId":"player-demo","gameId":"game_002"})", R"("unavailable")"},
};

class StoreFailureTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(StoreFailureTexts, EveryCommandAnswersItsOwnFailureText) {
  const std::string scenario = GetParam();
  test::ApplicationWorld application{test::no_daemon};
  if (scenario != "no daemon") {
    ASSERT_TRUE(application.start({.scenario = scenario}));
  }
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    const auto answer = application.call(command.name, command.arguments);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.json, command.failure);
  }
}

INSTANTIATE_TEST_SUITE_P(Daemons, StoreFailureTexts,
                         ::testing::Values("no daemon", "bad-frame-zero", "trailing-garbage", "version-15"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = (c == '-' || c == ' ') ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace orlume::native::catalog
