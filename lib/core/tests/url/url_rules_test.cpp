#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "orlume/core/url.hpp"

namespace orlume::url {
namespace {

std::string href_of(std::string_view input, std::string_view base = {}) {
  std::optional<Url> base_url;
  if (!base.empty()) {
    auto parsed = Url::parse(base);
    if (!parsed) return "<base fails>";
    base_url = std::move(*parsed);
  }
  const auto url = Url::parse(input, base_url ? &*base_url : nullptr);
  return url ? url->href() : "<fails: " + std::string(describe(url.error())) + ">";
}

struct HrefCase {
  std::string_view input;
  std::string_view href;
};

void expect_hrefs(std::initializer_list<HrefCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(href_of(c.input), c.href) << c.input;
}

TEST(UrlRules, LowerCasesSchemeAndHostAndDropsDefaultPorts) {
  expect_hrefs({
      {"HTTPS://Example.COM:443/A", "https://example.com/A"},
      {"http://example.com:80", "http://example.com/"},
      {"http://example.com:0080/", "http://example.com/"},
      {"http://example.com:443/", "http://example.com:443/"},
      {"wss://example.com:443/", "wss://example.com/"},
      {"ftp://example.com:21/", "ftp://example.com/"},
      {"foo://example.com:80/", "foo://example.com:80/"},
      {"http://example.com:/", "http://example.com/"},
  });
}

TEST(UrlRules, ResolvesDotSegmentsInEverySpelling) {
  expect_hrefs({
      {"http://a/b/./c", "http://a/b/c"},
      {"http://a/b/../c", "http://a/c"},
      {"http://a/b/%2e/c", "http://a/b/c"},
      {"http://a/b/%2E%2e/c", "http://a/c"},
      {"http://a/b/.%2E/c", "http://a/c"},
      {"http://a/b/%2e./c", "http://a/c"},
      {"http://a/b/c/..", "http://a/b/"},
      {"http://a/b/c/.", "http://a/b/c/"},
      {"http://a/../../x", "http://a/x"},
      {"http://a/b/.../c", "http://a/b/.../c"},
      {"http://a/b/%2e%2e%2e/c", "http://a/b/%2e%2e%2e/c"},
      {"foo:/.//x", "foo:/.//x"},
      {"foo:/a/..//x", "foo:/.//x"},
  });
}

TEST(UrlRules, ReadsBackslashAsSlashOnlyInSpecialUrls) {
  expect_hrefs({
      {"http:\\\\example.com\\a\\b", "http://example.com/a/b"},
      {"http://example.com/a\\..\\b", "http://example.com/b"},
      {"foo://host/a\\b", "foo://host/a\\b"},
      {"foo://host\\a", "<fails: forbidden code point in host>"},
  });
}

TEST(UrlRules, StripsOuterControlsAndSpacesAndRemovesTabsAndNewlines) {
  expect_hrefs({
      {"  http://example.com/  ", "http://example.com/"},
      {std::string_view("\x01\x1Fhttp://example.com/\0", 22), "http://example.com/"},
      {"ht\ttp://exa\nmple.com/p\rath", "http://example.com/path"},
      {"http://example.com/ ?a b #c d ", "http://example.com/%20?a%20b%20#c%20d"},
  });
}

TEST(UrlRules, PercentEncodesEachComponentWithItsOwnSet) {
  expect_hrefs({
      {"http://example.com/a b\"<>`{}|^'", "http://example.com/a%20b%22%3C%3E%60%7B%7D|^'"},
      {"http://example.com/?a b\"<>`{}'", "http://example.com/?a%20b%22%3C%3E`{}%27"},
      {"foo://h/?a'b", "foo://h/?a'b"},
      {"http://example.com/#a b\"<>`{}'", "http://example.com/#a%20b%22%3C%3E%60{}'"},
      {"http://u s;e:p@ss^@example.com/", "http://u%20s%3Be:p%40ss%5E@example.com/"},
      {"http://example.com/\xC3\xA9", "http://example.com/%C3%A9"},
      {"http://example.com/\xFF", "http://example.com/%EF%BF%BD"},
      {"mailto:a b\x01"
       "c",
       "mailto:a b%01c"},
  });
}

TEST(UrlRules, KeepsNullAndEmptyQueryAndFragmentApart) {
  struct Case {
    std::string_view input;
    std::optional<std::string_view> query, fragment;
    std::string_view search, hash;
  } cases[] = {
      {"http://a/", std::nullopt, std::nullopt, "", ""}, {"http://a/?", "", std::nullopt, "", ""},
      {"http://a/#", std::nullopt, "", "", ""},          {"http://a/?#", "", "", "", ""},
      {"http://a/?q#f", "q", "f", "?q", "#f"},           {"http://a/??#", "?", "", "??", ""},
  };
  for (const auto& c : cases) {
    const auto url = Url::parse(c.input);
    ASSERT_TRUE(url.has_value()) << c.input;
    EXPECT_EQ(url->query(), c.query) << c.input;
    EXPECT_EQ(url->fragment(), c.fragment) << c.input;
    EXPECT_EQ(url->search(), c.search) << c.input;
    EXPECT_EQ(url->hash(), c.hash) << c.input;
    EXPECT_EQ(url->href(), c.input) << c.input;
  }
}

TEST(UrlRules, ParsesDeepLinksWithOpaqueHostsAndOpaquePaths) {
  const auto link = Url::parse("orlume-desktop://games/abc?x#y");
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->scheme(), "orlume-desktop");
  EXPECT_EQ(link->host_kind(), HostKind::opaque);
  EXPECT_EQ(link->hostname(), "games");
  EXPECT_EQ(link->pathname(), "/abc");
  EXPECT_EQ(link->query(), "x");
  EXPECT_EQ(link->fragment(), "y");
  EXPECT_EQ(link->origin(), "null");

  const auto mail = Url::parse("mailto:x@y");
  ASSERT_TRUE(mail.has_value());
  EXPECT_TRUE(mail->has_opaque_path());
  EXPECT_EQ(mail->host_kind(), std::nullopt);
  EXPECT_EQ(mail->pathname(), "x@y");

  const auto blank = Url::parse("about:blank");
  ASSERT_TRUE(blank.has_value());
  EXPECT_EQ(blank->href(), "about:blank");
  EXPECT_EQ(blank->pathname(), "blank");
}

TEST(UrlRules, ResolvesRelativeReferencesAgainstABase) {
  constexpr std::string_view base = "http://a/b/c/d;p?q";
  struct Case {
    std::string_view input, href;
  } cases[] = {
      {"g", "http://a/b/c/g"},      {"./g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},         {"//g", "http://g/"},
      {"?y", "http://a/b/c/d;p?y"}, {"#s", "http://a/b/c/d;p?q#s"},
      {"", "http://a/b/c/d;p?q"},   {"..", "http://a/b/"},
      {"../../../g", "http://a/g"}, {"\\g", "http://a/g"},
      {"http:g", "http://a/b/c/g"}, {"https:g", "https://g/"},
      {"%2e%2E/g", "http://a/b/g"}, {"g;x=1/../y", "http://a/b/c/y"},
  };
  for (const auto& c : cases) EXPECT_EQ(href_of(c.input, base), c.href) << c.input;
  EXPECT_EQ(href_of("#x", "mailto:a@b"), "mailto:a@b#x");
  EXPECT_EQ(href_of("x", "mailto:a@b"), "<fails: relative URL without a base>");
}

TEST(UrlRules, FailsWithTheReason) {
  struct Case {
    std::string_view input;
    UrlErrorKind kind;
    std::string_view reason;
  } cases[] = {
      {"/path", UrlErrorKind::missing_scheme_non_relative_url, "relative without a base"},
      {"", UrlErrorKind::missing_scheme_non_relative_url, "empty"},
      {"http://", UrlErrorKind::host_missing, "special scheme without host"},
      {"http://user@/", UrlErrorKind::host_missing, "user info but no host"},
      {"http://:80/", UrlErrorKind::host_missing, "port but no host"},
      {"http://a:65536/", UrlErrorKind::port_out_of_range, "port above 65535"},
      {"http://a:99999999999999999999/", UrlErrorKind::port_out_of_range, "port that overflows"},
      {"http://a:8a/", UrlErrorKind::port_invalid, "letter in port"},
      {"http://a b/", UrlErrorKind::domain_invalid_code_point, "space in host"},
  };
  for (const auto& c : cases) {
    const auto url = Url::parse(c.input);
    ASSERT_FALSE(url.has_value()) << c.input << " should fail: " << c.reason;
    EXPECT_EQ(url.error().kind, c.kind) << c.input << ": " << c.reason;
  }
}

TEST(UrlOrigin, ComparesSchemeHostAndEffectivePort) {
  struct Case {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"https://a.example/x", "https://A.EXAMPLE:443/y?z", true},
      {"https://a.example/", "http://a.example/", false},
      {"https://a.example/", "https://a.example:8443/", false},
      {"https://a.example/", "https://b.example/", false},
      {"http://127.0.0.1/", "http://0x7f.1/", true},
      {"blob:https://a.example/id", "https://a.example/", true},
      {"orlume-desktop://games/a", "orlume-desktop://games/a", false},
      {"about:blank", "about:blank", false},
      {"file:///a", "file:///a", false},
  };
  for (const auto& c : cases) {
    const auto a = Url::parse(c.a);
    const auto b = Url::parse(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    EXPECT_EQ(a->same_origin(*b), c.same) << c.a << " vs " << c.b;
  }
}

TEST(UrlOrigin, SerialisesTuplesAndOpaqueOrigins) {
  struct Case {
    std::string_view input, origin;
  } cases[] = {
      {"https://user:pw@A.example:8443/p?q#f", "https://a.example:8443"},
      {"http://[::1]:80/", "http://[::1]"},
      {"ws://a/", "ws://a"},
      {"blob:http://a:81/id", "http://a:81"},
      {"blob:foo://a/", "null"},
      {"mailto:x@y", "null"},
      {"file:///x", "null"},
  };
  for (const auto& c : cases) {
    const auto url = Url::parse(c.input);
    ASSERT_TRUE(url.has_value()) << c.input;
    EXPECT_EQ(url->origin(), c.origin) << c.input;
  }
}

TEST(UrlRules, GivesTheDefaultPortAsEffectivePort) {
  EXPECT_EQ(Url::parse("https://a/")->effective_port(), 443);
  EXPECT_EQ(Url::parse("https://a:8443/")->effective_port(), 8443);
  EXPECT_EQ(Url::parse("http://a:80/")->port(), std::nullopt);
  EXPECT_EQ(Url::parse("foo://a/")->effective_port(), std::nullopt);
}

}  // namespace
}  // namespace orlume::url
