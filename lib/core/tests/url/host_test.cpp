/*
 * Checks how the host part of a URL is classified and normalized, through Url::parse on whole
 * URLs. Tables of accepted inputs go to expect_hosts, which compares kind and written form, and
 * refused ones go to expect_failures, which compares the error kind. The scheme matters: an http
 * host is read as an address or a domain, while a scheme such as foo keeps its host opaque unless
 * it is in brackets.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/core/url.hpp"

namespace orlume::url {
namespace {

struct HostCase {
  std::string_view input;
  HostKind kind;
  std::string_view hostname;
};

// The helper returns void because ASSERT needs it to. An input that fails to parse ends this
// table, but the calling test goes on to its next call.
void expect_hosts(std::initializer_list<HostCase> cases) {
  for (const auto& c : cases) {
    const auto url = Url::parse(c.input);
    ASSERT_TRUE(url.has_value()) << c.input;
    EXPECT_EQ(url->host_kind(), c.kind) << c.input;
    EXPECT_EQ(url->hostname(), c.hostname) << c.input;
  }
}

struct FailureCase {
  std::string_view input;
  UrlErrorKind kind;
  // Appears only in failure messages; nothing is compared with it.
  std::string_view reason;
};

// The success check comes first because error() may be read only when parsing failed.
void expect_failures(std::initializer_list<FailureCase> cases) {
  for (const auto& c : cases) {
    const auto url = Url::parse(c.input);
    ASSERT_FALSE(url.has_value()) << c.input << " should fail: " << c.reason;
    EXPECT_EQ(url.error().kind, c.kind) << c.input << ": " << c.reason;
  }
}

TEST(UrlHost, ReadsEveryIpv4NumberForm) {
  expect_hosts({
      {"http://127.0.0.1/", HostKind::ipv4, "127.0.0.1"},
      {"http://0x7f.1/", HostKind::ipv4, "127.0.0.1"},
      {"http://0X7F.0.0.1/", HostKind::ipv4, "127.0.0.1"},
      {"http://0177.0.0.1/", HostKind::ipv4, "127.0.0.1"},
      {"http://2130706433/", HostKind::ipv4, "127.0.0.1"},
      {"http://127.1/", HostKind::ipv4, "127.0.0.1"},
      {"http://1.2.65535/", HostKind::ipv4, "1.2.255.255"},
      {"http://4294967295/", HostKind::ipv4, "255.255.255.255"},
      {"http://1.2.3.4./", HostKind::ipv4, "1.2.3.4"},
      {"http://0x/", HostKind::ipv4, "0.0.0.0"},
      {"http://%31%32%37.1/", HostKind::ipv4, "127.0.0.1"},
  });
}

// Leading parts hold one byte each; the limit of the last depends on how many parts there are:
// 2^32 - 1 when alone, 65535 as the third. The last label also decides whether the host is an IPv4
// address at all, so "foo.0x4" is a failed address and not a domain.
TEST(UrlHost, RefusesIpv4AddressesThatOverflowOrAreNotNumbers) {
  expect_failures({
      {"http://4294967296/", UrlErrorKind::ipv4_out_of_range_part, "above 2^32 - 1"},
      {"http://256.0.0.1/", UrlErrorKind::ipv4_out_of_range_part, "a leading part above 255"},
      {"http://1.2.65536/", UrlErrorKind::ipv4_out_of_range_part, "the last of three parts above 65535"},
      {"http://1.2.3.4.5/", UrlErrorKind::ipv4_too_many_parts, "five parts"},
      {"http://09/", UrlErrorKind::ipv4_non_numeric_part, "9 is not an octal digit"},
      {"http://foo.0x4/", UrlErrorKind::ipv4_non_numeric_part,
       "ends in a hex number, so every part must be one"},
      {"http://1.foo.2/", UrlErrorKind::ipv4_non_numeric_part, "ends in a number, so every part must be one"},
  });
}

// The last label is not a number in any of these: "1a" and "0xg" contain a character outside their
// base, so the host stays a domain.
TEST(UrlHost, KeepsDomainsThatOnlyLookNumeric) {
  expect_hosts({
      {"http://1.foo/", HostKind::domain, "1.foo"},
      {"http://foo.1a/", HostKind::domain, "foo.1a"},
      {"http://0xg/", HostKind::domain, "0xg"},
  });
}

// The longest run of zero pieces becomes "::", wherever it stands: in 1:0:0:1:0:0:0:1 the run of
// three wins over the run of two. A single zero piece is not compressed. An embedded IPv4 address
// is rewritten as two hex pieces: 127.0 is 7f00 and 0.1 is 1.
TEST(UrlHost, ParsesAndCompressesIpv6) {
  expect_hosts({
      {"http://[::1]/", HostKind::ipv6, "[::1]"},
      {"http://[0:0:0:0:0:0:0:1]/", HostKind::ipv6, "[::1]"},
      {"http://[1:0:0:1:0:0:0:1]/", HostKind::ipv6, "[1:0:0:1::1]"},
      {"http://[1:0:0:0:1:0:0:1]/", HostKind::ipv6, "[1::1:0:0:1]"},
      {"http://[1:0:1:0:1:0:1:0]/", HostKind::ipv6, "[1:0:1:0:1:0:1:0]"},
      {"http://[FFFF::AbCd]/", HostKind::ipv6, "[ffff::abcd]"},
      {"http://[::ffff:127.0.0.1]/", HostKind::ipv6, "[::ffff:7f00:1]"},
      {"http://[::]/", HostKind::ipv6, "[::]"},
      {"foo://[1::]/", HostKind::ipv6, "[1::]"},
  });
  expect_failures({
      {"http://[1::2::3]/", UrlErrorKind::ipv6_invalid, "two compressions"},
      {"http://[1:2:3:4:5:6:7:8:9]/", UrlErrorKind::ipv6_invalid, "nine pieces"},
      {"http://[1:2:3:4:5:6:7]/", UrlErrorKind::ipv6_invalid, "seven pieces, no compression"},
      {"http://[12345::]/", UrlErrorKind::ipv6_invalid, "a piece of five digits"},
      {"http://[::1.2.3.256]/", UrlErrorKind::ipv6_invalid, "embedded IPv4 part above 255"},
      {"http://[::01.2.3.4]/", UrlErrorKind::ipv6_invalid, "embedded IPv4 part with a leading zero"},
      {"http://[::1/", UrlErrorKind::ipv6_unclosed, "no closing bracket"},
  });
}

// Escapes are decoded before the host is judged, so "ex%61mple.com" equals "example.com". An empty
// label, as in "a..b", is kept.
TEST(UrlHost, LowerCasesDomainsAndDecodesTheirEscapes) {
  expect_hosts({
      {"http://EXAMPLE.Com/", HostKind::domain, "example.com"},
      {"http://ex%61mple.com/", HostKind::domain, "example.com"},
      {"http://a..b/", HostKind::domain, "a..b"},
      {"http://localhost/", HostKind::domain, "localhost"},
  });
}

// An opaque host keeps its case and its escapes, and non-ASCII bytes are percent-encoded. For file
// URLs "localhost" means no host and reads as empty.
TEST(UrlHost, KeepsOpaqueHostsAsWritten) {
  expect_hosts({
      {"orlume-desktop://Games/x", HostKind::opaque, "Games"},
      {"foo://ex%61mple/", HostKind::opaque, "ex%61mple"},
      {"sc://\xC3\xB1/", HostKind::opaque, "%C3%B1"},
      {"foo:///x", HostKind::empty, ""},
      {"file:///x", HostKind::empty, ""},
      {"file://localhost/x", HostKind::empty, ""},
  });
}

// The check runs on the decoded host, so "%25" and "%7F" are refused for the characters they stand
// for. Names that need IDNA get an error of their own instead of a conversion. The literal with
// "b\xC3\xBC" is split because a hex escape would swallow the "c" that follows it.
TEST(UrlHost, RefusesForbiddenCodePointsAndInternationalNames) {
  expect_failures({
      {"http://exa mple.com/", UrlErrorKind::domain_invalid_code_point, "space"},
      {"http://exa%mple.com/", UrlErrorKind::domain_invalid_code_point, "a lone percent sign"},
      {"http://exa%25mple.com/", UrlErrorKind::domain_invalid_code_point, "an escaped percent sign"},
      {"http://a^b/", UrlErrorKind::domain_invalid_code_point, "caret"},
      {"http://a%7Fb/", UrlErrorKind::domain_invalid_code_point, "DEL after decoding"},
      {"foo://a<b/", UrlErrorKind::host_invalid_code_point, "less-than in an opaque host"},
      {"foo://a^b/", UrlErrorKind::host_invalid_code_point, "caret in an opaque host"},
      {"http://b\xC3\xBC"
       "cher.de/",
       UrlErrorKind::idn_unsupported, "non-ASCII domain"},
      {"http://xn--bcher-kva.de/", UrlErrorKind::idn_unsupported, "punycode label"},
      {"http://%C3%BC.de/", UrlErrorKind::idn_unsupported, "non-ASCII after decoding"},
  });
}

}  // namespace
}  // namespace orlume::url
