// Runs the built orlume-probe as a real process and checks its lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/environment/environment.hpp"
#include "orlume/testing/programs.hpp"

namespace {

using orlume::testing::probe;
using Run = orlume::testing::ProbeRun;

std::string website() {
  using orlume::environment::Environment;
  return std::string(Environment(Environment::Production).website_origin());
}

TEST(ProbeInvoke, PrintsTheAnswerOfEachCommand) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"invoke", "desktop_game_link", R"({"game":"abc:def"})"},
       "ok \"" + website() + "/games/abc%3Adef\"\n"},
      {{"invoke", "desktop_take_link"}, "ok null\n"},
      {{"invoke", "desktop_quit_shown", "{}"}, "ok null\n"},
      {{"invoke", "desktop_set_theme", R"({"theme":"dark","background":"#0a0a0a"})"}, "ok null\n"},
      {{"invoke", "desktop_game_link", "{}"},
       "err \"invalid args `game` for command `desktop_game_link`: command desktop_game_link missing "
       "required key "
       "game\"\n"},
      {{"invoke", "desktop_take_link ", "{}"}, "err \"Command desktop_take_link  not allowed by ACL\"\n"},
      {{"invoke", "--label", "sparks-checkout", "--url", "https://pay.example/", "desktop_take_link"},
       "err \"Command desktop_take_link not allowed by ACL\"\n"},
      {{"invoke", "--url", "https://elsewhere.example/", "desktop_take_link"},
       "err \"Command desktop_take_link not allowed by ACL\"\n"},
      {{"invoke", "--wait-ms", "10", "desktop_take_link"}, "ok null\n"},
  };
  for (const auto& c : cases) {
    auto run = probe(c.args);
    EXPECT_EQ(run.status, 0) << c.args[1];
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
}

// The probe runs the program's wiring: its window hook hides "main" instead of closing it.
TEST(ProbeInvoke, ClosingTheMainWindowHidesItAsTheProgramDoes) {
  const auto run = probe({"invoke", "plugin:window|close"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "window main hidden\nok null\n");
}

TEST(ProbeInvoke, RefusesMalformedCommandLinesWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nothing"},
      {"invoke"},
      {"invoke", "--label"},
      {"invoke", "--wait-ms", "soon", "desktop_take_link"},
      {"invoke", "--colour", "red", "desktop_take_link"},
      {"invoke", "desktop_take_link", "{}", "extra"},
      {"record"},
      {"record", "no::Such"},
  };
  for (const auto& args : cases) {
    auto run = probe(args);
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_EQ(run.out, "");
  }
}

TEST(ProbeRecord, ReadsARecordAsTheSystemDoesAndWritesItBack) {
  struct Case {
    std::string name;
    std::string input;
    std::string out;
  } cases[] = {
      {"link::Link", R"({"kind":"page","page":"inbox"})", "ok {\"kind\":\"page\",\"page\":\"inbox\"}\n"},
      {"link::Link", R"({"page":"inbox","kind":"page","extra":1})",
       "ok {\"kind\":\"page\",\"page\":\"inbox\"}\n"},
      {"link::Link", R"({"kind":"settings"})", "ok {\"kind\":\"settings\"}\n"},
  };
  for (const auto& c : cases) {
    auto run = probe({"record", c.name}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out) << c.input;
  }
  auto refused = probe({"record", "link::Link"}, R"({"kind":"nope"})");
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.out.starts_with("err unknown variant `nope`")) << refused.out;
}

TEST(ProbeRecord, ListsEveryRegisteredRecord) {
  auto run = probe({"record", "--list"});
  EXPECT_EQ(run.status, 0);
  for (const char* name : {"link::Link", "link::Page", "protocol::Response"}) {
    EXPECT_NE(run.out.find(std::string(name) + "\n"), std::string::npos) << name;
  }
}

}  // namespace
