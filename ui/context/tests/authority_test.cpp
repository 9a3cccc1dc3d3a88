#include "orlume/context/authority.hpp"

#include <gtest/gtest.h>

namespace orlume::context {
namespace {

TEST(Authority, MatchesLabelsWithStars) {
  struct Case {
    const char* pattern;
    const char* label;
    bool matches;
  } cases[] = {
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "Main", false},
      {"purchase-*", "purchase-", true},
      {"purchase-*", "purchase-17", true},
      {"purchase-*", "purchase", false},
      {"web-game-*", "web-game-3", true},
      {"*", "", true},
      {"a*b*c", "axxbyyc", true},
      {"a*b*c", "axxbyy", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(label_matches(c.pattern, c.label), c.matches) << c.pattern << " " << c.label;
}

TEST(Authority, RecognisesTheAssetOrigin) {
  struct Case {
    const char* url;
    bool local;
  } cases[] = {
      {"orlume://localhost/index.html", true},
      {"orlume://localhost", true},
      {"orlume://localhost.evil/", false},
      {"https://localhost/", false},
      {"orlume://other/", false},
      {"https://pay.example/checkout", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_local_page(c.url), c.local) << c.url;
}

TEST(Authority, AllowsOnlyGrantedCommandsToMatchingWebViewsOnLocalPages) {
  Authority authority(
      {{"desktop_take_link", "main", true}, {"desktop_purchase_message", "purchase-*", true}});
  struct Case {
    const char* webview;
    const char* url;
    const char* command;
    bool allowed;
  } cases[] = {
      {"main", "orlume://localhost/index.html", "desktop_take_link", true},
      {"main", "https://evil.example/", "desktop_take_link", false},
      {"sparks-checkout", "orlume://localhost/index.html", "desktop_take_link", false},
      {"main", "orlume://localhost/index.html", "desktop_purchase_message", false},
      {"purchase-", "orlume://localhost/checkout.html", "desktop_purchase_message", true},
      {"main", "orlume://localhost/index.html", "desktop_private_join", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(authority.allows(platform::Caller{c.webview, "main", c.url, 0}, c.command), c.allowed)
        << c.webview << " " << c.url << " " << c.command;
  }
}

}  // namespace
}  // namespace orlume::context
