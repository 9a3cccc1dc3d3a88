// Which navigations a web game's window may make, and how its launch record is read.

#include <gtest/gtest.h>

#include "orlume/core/json/record.hpp"
#include "orlume/library/web_game.hpp"

namespace orlume::auth::web_game {
namespace {

// Only the address matters to the navigation rule; the other members are there to fill the record.
Launch launch_at(std::string url) {
  return Launch{.player_id = "p", .game_id = "g", .title = "Game", .url = std::move(url)};
}

// The two addresses are treated differently. The target has to parse, or the case itself is
// faulty, while the launch address is handed over as raw text because the rule parses it on its
// own. That is how "not a url" can be a case at all.
bool allowed(const std::string& launch_url, const std::string& target) {
  auto parsed = url::Url::parse(target);
  // ASSERT_TRUE can't be used in a function that returns a value, so the return line checks again
  // before it dereferences.
  EXPECT_TRUE(parsed.has_value()) << target;
  return parsed && allows_navigation(launch_at(launch_url), *parsed);
}

TEST(WebGameNavigation, AdmitsOnlyTheLaunchOriginUnderItsPathWithoutCredentials) {
  struct Case {
    const char* why;
    const char* launch;
    const char* target;
    bool admitted;
  };
  const Case cases[] = {
      {"the launch address itself", "https://g.games.example/g/a/b", "https://g.games.example/g/a/b", true},
      {"a further segment", "https://g.games.example/a/b", "https://g.games.example/a/b/c", true},
      {"further characters in the same segment", "https://g.games.example/a/b",
       "https://g.games.example/a/bc", true},
      {"query and fragment play no part", "https://g.games.example/a/b?x=1",
       "https://g.games.example/a/b?y#z", true},
      {"a shorter path", "https://g.games.example/a/b", "https://g.games.example/a", false},
      {"a sibling path", "https://g.games.example/a/b", "https://g.games.example/a/c", false},
      {"a launch at / admits every path", "https://g.games.example/", "https://g.games.example/any/where",
       true},
      {"another port", "https://g.games.example/a", "https://g.games.example:8443/a", false},
      {"another scheme on the same port", "https://g.games.example:80/a", "http://g.games.example:80/a",
       false},
      {"another host", "https://g.games.example/a", "https://h.games.example/a", false},
      {"host case is lowered by the parser", "https://g.games.example/a", "https://G.GAMES.example/a", true},
      {"the default port written out", "https://g.games.example/a", "https://g.games.example:443/a", true},
      {"a user name", "https://g.games.example/a", "https://u@g.games.example/a", false},
      {"a password alone", "https://g.games.example/a", "https://:pw@g.games.example/a", false},
      {"both", "https://g.games.example/a", "https://u:pw@g.games.example/a", false},
      {"an IPv4 host by value", "http://127.0.0.1:8080/g", "http://0x7f.0.0.1:8080/g/x", true},
      {"a data address is opaque", "https://g.games.example/", "data:text/html,hi", false},
      {"a file address is opaque", "file:///tmp/game/", "file:///tmp/game/index.html", false},
      {"a launch that does not parse admits nothing", "not a url", "https://g.games.example/", false},
      {"not even its own text", "https://[::1/", "https://g.games.example/", false},
      {"paths compare percent-encoded", "https://g.games.example/a b", "https://g.games.example/a%20b/c",
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(allowed(c.launch, c.target), c.admitted) << c.why;
}

// Reading does not look into the url: any string is taken, and an address that fails to parse is
// dealt with only by the navigation rule, which then admits nothing. An empty title is a value
// like any other.
TEST(WebGameLaunch, IsReadLenientlyWithEveryMemberRequired) {
  const auto read = json::read_text<Launch>(
      R"({"playerId":"p","gameId":"g","title":"","url":"not parsed here","extra":1})");
  // Has to stop the test on failure, because the next lines dereference the result.
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->url, "not parsed here");
  EXPECT_EQ(read->title, "");

  struct Case {
    const char* text;
    const char* error;
  };
  // One case each for a missing member, a wrong type and a repeated key; a repeat is an error, so
  // neither the first nor the last value wins.
  const Case refused[] = {
      {R"({"playerId":"p","gameId":"g","title":"t"})", "missing field `url`"},
      {R"({"playerId":"p","gameId":"g","title":"t","url":5})", "invalid type"},
      {R"({"playerId":"p","playerId":"q","gameId":"g","title":"t","url":"u"})", "duplicate field `playerId`"},
  };
  for (const Case& c : refused) {
    const auto result = json::read_text<Launch>(c.text);
    ASSERT_FALSE(result.has_value()) << c.text;
    // Looks for a part of the message only, so text around it may vary, unlike in the record
    // cases, where the whole answer is given.
    EXPECT_NE(result.error().text.find(c.error), std::string::npos) << result.error().text;
  }
}

}  // namespace
}  // namespace orlume::auth::web_game
