/*
 * Tests the two checks that recognise the end of a checkout: the spark store's return pages on the
 * API origin, and a game's own page on the website origin. They differ in strictness: the first
 * ignores query and fragment, while the second allows no fragment and at most one matching
 * purchase pair.
 */
#include <gtest/gtest.h>

#include "orlume/environment/environment.hpp"
#include "test_settings.hpp"

namespace orlume::environment {
namespace {

// One row of either table; `reason` only explains a failure.
struct Case {
  std::string_view url;
  bool expected;
  std::string_view reason;
};

// Paths are compared exactly, so a capital or a trailing slash is enough to refuse a page.
TEST(PaymentReturn, AcceptsTheApisSparksReturnPages) {
  const Case cases[] = {
      {"https://api.orlume.invalid/store/sparks/success", true, "success page"},
      {"https://api.orlume.invalid/store/sparks/cancel", true, "cancel page"},
      {"https://api.orlume.invalid/store/sparks/success?session=1#top", true, "any query and fragment"},
      {"https://api.orlume.invalid:443/store/sparks/cancel", true, "the default port written out"},
      {"https://www.orlume.invalid/store/sparks/success", false, "the website origin"},
      {"https://api.orlume.invalid/store/sparks/Success", false, "capitalised"},
      {"https://api.orlume.invalid/store/sparks/success/", false, "a trailing slash"},
      {"https://user@api.orlume.invalid/store/sparks/success", false, "a user name"},
      {"http://api.orlume.invalid/store/sparks/success", false, "plain http"},
      {"https://api.orlume.invalid:444/store/sparks/success", false, "another port"},
  };
  for (const auto& c : cases) {
    const auto url = url::Url::parse(c.url);
    // The check under test takes a parsed URL, so a row that does not parse ends the test here
    // instead of being dereferenced.
    ASSERT_TRUE(url.has_value()) << c.url;
    EXPECT_EQ(testing::production().is_payment_return(*url), c.expected) << c.url << ": " << c.reason;
  }
}

// The query is judged by its decoded pairs. "?&" holds none and passes like no query, and "p%5F1"
// decodes to "p_1". The same pair twice makes two pairs and is refused although both match. The
// parser leaves a raw ":" in the path, so "/games/a:b" does not equal the expected "/games/a%3Ab".
TEST(GamePaymentReturn, AcceptsTheGamesPageNamingNoOrOnlyThisPurchase) {
  const Case cases[] = {
      {"https://www.orlume.invalid/games/a%3Ab", true, "no query"},
      {"https://www.orlume.invalid/games/a%3Ab?", true, "a lone query mark"},
      {"https://www.orlume.invalid/games/a%3Ab?&", true, "a query of only \"&\""},
      {"https://www.orlume.invalid/games/a%3Ab?purchase=p_1", true, "this purchase"},
      {"https://www.orlume.invalid/games/a%3Ab?purchase=p%5F1", true, "this purchase, escaped"},
      {"https://www.orlume.invalid/games/a%3Ab?purchase=p_2", false, "another purchase"},
      {"https://www.orlume.invalid/games/a%3Ab?purchase=p_1&x=1", false, "a second pair"},
      {"https://www.orlume.invalid/games/a%3Ab?purchase=p_1&purchase=p_1", false, "the pair twice"},
      {"https://www.orlume.invalid/games/a%3Ab?order=p_1", false, "another name"},
      {"https://www.orlume.invalid/games/a%3Ab#", false, "an empty fragment"},
      {"https://www.orlume.invalid/games/a%3Ab?purchase=p_1#x", false, "a fragment"},
      {"https://www.orlume.invalid/games/a:b", false, "the raw colon"},
      {"https://user@www.orlume.invalid/games/a%3Ab", false, "a user name"},
      {"https://api.orlume.invalid/games/a%3Ab", false, "the API origin"},
      {"https://www.orlume.invalid/games/a%3Ab/", false, "a trailing slash"},
  };
  for (const auto& c : cases) {
    const auto url = url::Url::parse(c.url);
    ASSERT_TRUE(url.has_value()) << c.url;
    // The slug is passed unescaped; the check escapes it itself before comparing paths.
    EXPECT_EQ(testing::production().is_game_payment_return(*url, "a:b", "p_1"), c.expected)
        << c.url << ": " << c.reason;
  }
}

}  // namespace
}  // namespace orlume::environment
