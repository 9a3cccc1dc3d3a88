/*
 * Checks Link::route against tables of host, path and expected link, where an absent link means
 * refusal. The cases keep a missing path apart from an empty one, since the two are routed
 * differently. PrintTo stays outside the unnamed namespace because googletest finds it by
 * argument-dependent lookup in the namespace of Link.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/link/link.hpp"

namespace orlume::link {

// Failures show the link in its written form.
void PrintTo(const Link& link, std::ostream* out) {
  *out << json::write(link).value_or("(unwritable)");
}

namespace {

// Holds its strings by value, since some paths are built at run time, such as the one of 128
// bytes.
struct RouteCase {
  std::string host;
  std::optional<std::string> path;
  std::optional<Link> link;
  const char* why;
};

// The view points into the caller's string and must not outlive it; here the case table stays
// alive throughout the loop.
std::optional<std::string_view> view(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  return std::string_view(*path);
}

void expect_routes(const std::vector<RouteCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(Link::route(c.host, view(c.path)), c.link)
        << c.why << " (host \"" << c.host << "\", path " << (c.path ? "\"" + *c.path + "\"" : "none") << ")";
  }
}

// Stands for a missing path in the second column of a case and for a refusal in the third.
const std::nullopt_t none = std::nullopt;

TEST(LinkRoute, EveryPageHostWithoutAPathOpensThatPageAndNoneTakesAnEmptyPath) {
  const std::pair<const char*, Page> pages[] = {
      {"home", Page::home},       {"games", Page::games},         {"upcoming", Page::upcoming},
      {"shop", Page::shop},       {"mods", Page::mods},           {"ideas", Page::ideas},
      {"library", Page::library}, {"downloads", Page::downloads}, {"account", Page::account},
      {"sparks", Page::sparks},   {"passport", Page::passport},   {"friends", Page::friends},
      {"party", Page::party},     {"messages", Page::messages},   {"inbox", Page::inbox},
  };
  for (const auto& [host, page] : pages) {
    EXPECT_EQ(Link::route(host, none), Link{Link::Page{page}}) << host;
    // An empty view is still a path, so the page lookup by host is never reached.
    EXPECT_EQ(Link::route(host, std::string_view("")), std::nullopt) << host << " with an empty path";
    // The slash matters: "party" and "messages" take identifiers as paths, so a plain "x" would
    // give them a link. "x/y" fails the identifier rule there and matches nothing for the other
    // hosts.
    EXPECT_EQ(Link::route(host, std::string_view("x/y")), std::nullopt) << host << " with a path";
  }
}

// The lengths sit on the limits: 128 bytes for an identifier, and for a handle 3 ("a_1") and 24
// ("a" and 23 nines). ".a" passes because one byte other than a dot is enough.
TEST(LinkRoute, PathsNameGamesInvitesPartiesConversationsProfilesAndSettings) {
  expect_routes({
      {"game", "x-1", Link{Link::Game{"x-1"}}, "game by identifier"},
      {"game", ".a", Link{Link::Game{".a"}}, "a leading dot"},
      {"game", "A~b_c.d-9", Link{Link::Game{"A~b_c.d-9"}}, "every allowed byte"},
      {"game", std::string(128, 'g'), Link{Link::Game{std::string(128, 'g')}}, "128 bytes"},
      {"invite", "inv_1", Link{Link::Invite{"inv_1"}}, "invitation"},
      {"party", "p-2", Link{Link::Party{"p-2"}}, "party"},
      {"messages", "p-17", Link{Link::Conversation{"p-17"}}, "conversation"},
      {"profile", "a_1", Link{Link::Profile{"a_1"}}, "shortest handle"},
      {"profile", "a" + std::string(23, '9'), Link{Link::Profile{"a" + std::string(23, '9')}},
       "longest handle"},
      {"mods", "quillmere", Link{Link::Mod{"quillmere"}}, "the linked mods page"},
      {"settings", none, Link{Link::Settings{}}, "settings without section"},
      {"settings", "appearance", Link{Link::Settings{SettingsSection::appearance}}, "appearance"},
      {"settings", "downloads", Link{Link::Settings{SettingsSection::downloads}}, "downloads"},
      {"settings", "storage", Link{Link::Settings{SettingsSection::storage}}, "storage"},
      {"settings", "computer", Link{Link::Settings{SettingsSection::computer}}, "computer"},
      {"settings", "about", Link{Link::Settings{SettingsSection::about}}, "about"},
  });
}

// These cases sit just past the limits or one byte outside the allowed set: 129 bytes for an
// identifier, 2 and 25 for a handle. "a%20b" is refused for its percent sign, as nothing is
// decoded here. The kind names in JSON are not all hosts: a conversation is reached through
// "messages", and "private_test" has no route.
TEST(LinkRoute, RefusesEverythingElse) {
  expect_routes({
      {"game", none, none, "game without a path"},
      {"invite", none, none, "invite without a path"},
      {"profile", none, none, "profile without a path"},
      {"game", "", none, "empty identifier"},
      {"game", ".", none, "a dot alone"},
      {"game", "..", none, "two dots"},
      {"game", std::string(129, 'g'), none, "129 bytes"},
      {"game", "a/b", none, "the path is never split"},
      {"game", "a%20b", none, "percent sign"},
      {"game", "a b", none, "space"},
      {"game", "caf\xc3\xa9", none, "non-ASCII"},
      {"party", "p:1", none, "colon"},
      {"profile", "ab", none, "handle of 2 bytes"},
      {"profile", "Abc", none, "capital first letter"},
      {"profile", "aBc", none, "capital inside"},
      {"profile", "1ab", none, "digit first"},
      {"profile", "_ab", none, "underscore first"},
      {"profile", "a-b", none, "dash in a handle"},
      {"profile", "a" + std::string(24, 'b'), none, "handle of 25 bytes"},
      {"mods", "other", none, "another mods slug"},
      {"mods", "Quillmere", none, "the slug in capitals"},
      {"settings", "privacy", none, "unknown section"},
      {"settings", "About", none, "section in capitals"},
      {"settings", "", none, "empty section"},
      {"Home", none, none, "hosts compare case-sensitively"},
      {"sparks", "", none, "page host with an empty path"},
      {"private_test", "1", none, "no route makes private test links"},
      {"conversation", "p-1", none, "conversation is not a host"},
      {"", none, none, "empty host"},
      {"unknown", "x", none, "unknown host"},
  });
}

}  // namespace
}  // namespace orlume::link
