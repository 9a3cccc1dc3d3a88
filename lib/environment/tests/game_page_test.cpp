/*
 * Tests game_page from both sides: slugs that become a website address, and slugs that give no
 * value. The lengths 128 and 129 mark the two sides of the size limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/environment/environment.hpp"
#include "test_settings.hpp"

namespace orlume::environment {
namespace {

// The limit counts the slug's bytes before escaping, so a ":" counts once although it is written
// as three characters.
TEST(GamePage, GivesTheWebsitePageWithColonsEscaped) {
  const auto env = testing::production();
  EXPECT_EQ(env.game_page("a:b", true), "https://www.orlume.invalid/games/a%3Ab#comments-title");
  EXPECT_EQ(env.game_page("a:b", false), "https://www.orlume.invalid/games/a%3Ab");
  EXPECT_EQ(env.game_page("Game_1.x-y", false), "https://www.orlume.invalid/games/Game_1.x-y");
  EXPECT_EQ(env.game_page(std::string(128, 'a'), false),
            "https://www.orlume.invalid/games/" + std::string(128, 'a'));
  EXPECT_EQ(testing::staging().game_page("a", false), "https://www.staging.orlume.invalid/games/a");
}

// A colon is allowed inside a slug but not in front. The percent sign is refused, so a slug has to
// arrive unescaped: "a:b", not "a%3Ab".
TEST(GamePage, RefusesSlugsThatDoNotBelongInAPath) {
  struct Case {
    std::string slug;
    std::string_view reason;
  } cases[] = {
      {"", "empty"},
      {std::string(129, 'a'), "129 bytes"},
      {"-a", "starts with a hyphen"},
      {".a", "starts with a dot"},
      {":a", "starts with a colon"},
      {"a b", "a space"},
      {"a/b", "a slash"},
      {"a?b", "a query mark"},
      {"a#b", "a fragment mark"},
      {"a%3Ab", "a percent sign"},
      {"\xC3\xA9", "non-ASCII"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::production().game_page(c.slug, true), std::nullopt) << c.slug << ": " << c.reason;
  }
}

}  // namespace
}  // namespace orlume::environment
