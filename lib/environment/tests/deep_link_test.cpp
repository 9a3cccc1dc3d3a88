/*
 * Tests deep links in two stages: deep_link_target splits a text into host and path or refuses it,
 * and link() routes the accepted ones to in-app links. The tables keep the stages apart, since a
 * text can be a well-formed target and still lead nowhere. Further tests cover the length limit
 * and the scheme of each deployment.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "orlume/environment/environment.hpp"
#include "test_settings.hpp"

namespace orlume::environment {
namespace {

using testing::production;

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup, which does not search unnamed
// namespaces, so it has to stand directly in DeepLinkTarget's namespace. It prints a missing path
// differently from an empty one.
void PrintTo(const DeepLinkTarget& target, std::ostream* out) {
  *out << "host \"" << target.host << "\", " << (target.path ? "path \"" + *target.path + "\"" : "no path");
}

namespace {

// Leaving out `path` expects a link with no slash after the host; "" expects a slash with nothing
// behind it.
DeepLinkTarget target(std::string host, std::optional<std::string> path = std::nullopt) {
  return DeepLinkTarget{std::move(host), std::move(path)};
}

TEST(DeepLink, TakesTheHostAndTheTextAfterItsSlash) {
  struct Case {
    std::string_view text;
    DeepLinkTarget expected;
  } cases[] = {
      {"orlume-desktop://games", target("games")},
      {"orlume-desktop://games/", target("games", "")},
      {"orlume-desktop://game/my-slug", target("game", "my-slug")},
      {"ORLUME-DESKTOP://games", target("games")},
      {"Orlume-Desktop://Games/ABC", target("Games", "ABC")},
      {"orlume-desktop://game/a%20b", target("game", "a%20b")},
      {"orlume-desktop://game/a/b", target("game", "a/b")},
      {"  orlume-desktop://games", target("games")},
  };
  for (const auto& c : cases) EXPECT_EQ(production().deep_link_target(c.text), c.expected) << c.text;
}

// Queries, fragments, credentials and ports are refused by the check on the parsed parts. The rows
// about encoding, resolving or stripping are refused because raw and parsed text differ:
// "game/x/.." parses to an empty path while the raw text after the slash is still "x/..".
TEST(DeepLink, RefusesLinksThatAreNotPlainHostAndPath) {
  struct Case {
    std::string_view text;
    std::string_view reason;
  } cases[] = {
      {"orlume-desktop://games/?", "a lone query mark"},
      {"orlume-desktop://games?", "a lone query mark after the host"},
      {"orlume-desktop://games/x?a=1", "a query"},
      {"orlume-desktop://games#", "a lone fragment mark"},
      {"orlume-desktop://games/#x", "a fragment"},
      {"orlume-desktop://user@games/", "a user name"},
      {"orlume-desktop://:pw@games/", "a password"},
      {"orlume-desktop://games:80/", "a port"},
      {"orlume-desktop:games", "no \"//\": no host"},
      {"orlume-desktop:/games", "no \"//\": no host"},
      {"orlume-desktop-staging://games", "the staging scheme in production"},
      {"https://games/", "a web address"},
      {"orlume-desktop://game/a b", "a raw space the parser would encode"},
      {"orlume-desktop://game/./x", "a \".\" segment the parser would resolve"},
      {"orlume-desktop://game/x/..", "a \"..\" segment the parser would resolve"},
      {"orlume-desktop://game/%2e/x", "an encoded \".\" segment"},
      {"orlume-desktop://game/x ", "a trailing space the parser would strip"},
      {"orlume-desktop://game/a\tb", "a tab the parser would remove"},
      {"orlume-desktop://game/\xC3\xA9", "a non-ASCII byte the parser would encode"},
      {"orlume-desktop://ga<mes", "a forbidden host code point"},
      {"orlume-desktop://g\xFF\xFF", "bytes that are not UTF-8 in the host, which the parser would replace"},
      {"orlume-desktop://g\xC3\xA9mes", "a non-ASCII host the parser would encode"},
      {"not a link", "no URL at all"},
      {"", "empty"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(production().deep_link_target(c.text), std::nullopt) << c.text << ": " << c.reason;
    // link() starts from deep_link_target, so whatever the first refuses may not be routed by the
    // second.
    EXPECT_EQ(production().link(c.text), std::nullopt) << c.text << ": " << c.reason;
  }
}

TEST(DeepLink, ExaminesAtMost512Bytes) {
  const std::string link = "orlume-desktop://games";
  // The link has 22 bytes, so 490 spaces fill it up to 512. The limit applies to the raw text
  // before the parser strips anything, so one more space is refused although the link inside is
  // the same.
  const std::string exactly_512 = std::string(512 - link.size(), ' ') + link;
  const std::string bytes_513 = " " + exactly_512;
  ASSERT_EQ(exactly_512.size(), 512u);
  EXPECT_EQ(production().link(exactly_512), link::Link{link::Link::Page{link::Page::games}});
  EXPECT_EQ(production().link(bytes_513), std::nullopt);
  EXPECT_EQ(production().deep_link_target(bytes_513), std::nullopt);
}

TEST(DeepLink, RoutesAcceptedLinksToInAppLinks) {
  struct Case {
    std::string_view text;
    std::optional<link::Link> expected;
  } cases[] = {
      {"orlume-desktop://games", link::Link{link::Link::Page{link::Page::games}}},
      {"ORLUME-DESKTOP://games", link::Link{link::Link::Page{link::Page::games}}},
      {"orlume-desktop://game/my-slug", link::Link{link::Link::Game{"my-slug"}}},
      {"orlume-desktop://settings", link::Link{link::Link::Settings{}}},
      {"orlume-desktop://games/", std::nullopt},
      {"orlume-desktop://games/?", std::nullopt},
      {"orlume-desktop://nowhere", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(production().link(c.text), c.expected) << c.text;
}

// The production scheme is the beginning of the staging one, so this also shows that schemes are
// compared whole and not by prefix.
TEST(DeepLink, StagingTakesOnlyItsOwnScheme) {
  EXPECT_EQ(testing::staging().link("orlume-desktop-staging://games"),
            link::Link{link::Link::Page{link::Page::games}});
  EXPECT_EQ(testing::staging().link("orlume-desktop://games"), std::nullopt);
}

}  // namespace
}  // namespace orlume::environment
