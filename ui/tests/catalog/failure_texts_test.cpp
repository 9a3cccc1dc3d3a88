// What each store command answers the page when the daemon gives no usable reply: the application's
// wiring on the headless backend against no daemon, or a stand-in daemon whose replies are spoilt.
// A reply that never comes ends the same way once the kind's deadline passes (the artwork test
// waits for one; the deadlines themselves are held by the protocol's limits test).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "headless_application.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native::catalog {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

class StoreFailureTexts : public ::testing::TestWithParam<const char*> {
 protected:
  orlume::testing::TempDir root_;
  orlume::testing::ScopedVariable data_home_{"XDG_DATA_HOME", (root_.path() / "data").string()};
  fs::path control_ = root_.path() / "data" / "Orlume" / "desktop";
  std::optional<orlume::testing::Process> daemon_;
};

TEST_P(StoreFailureTexts, EveryCommandAnswersItsOwnFailureText) {
  const std::string scenario = GetParam();
  if (scenario != "no daemon") {
    daemon_.emplace(
        orlume::testing::stand_in_daemon({"--data-dir", control_.string(), "--scenario", scenario}));
    ASSERT_TRUE(orlume::testing::daemon_listens_within(control_, 5s));
  }
  test::HeadlessApplication application;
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
