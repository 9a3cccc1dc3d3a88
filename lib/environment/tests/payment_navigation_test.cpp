/*
 * Tests which pages the payment view may load, through a table judged with the test settings and
 * one case judged with the built-in ones. A row changes the scheme, port, credentials or host, and
 * its reason is printed when the verdict is wrong.
 */
#include <gtest/gtest.h>

#include "orlume/environment/environment.hpp"
#include "test_settings.hpp"

namespace orlume::environment {
namespace {

// "0x7f.1" has a dot, but the URL parser reads it as an IPv4 address, so it is not a domain. A
// final dot may not change the verdict: "localhost." would otherwise pass the test for a dot, and
// ".local." would miss the suffix test.
TEST(PaymentNavigation, AllowsOnlyPublicHttpsSitesAndTheBlankPage) {
  struct Case {
    std::string_view url;
    bool allowed;
    std::string_view reason;
  } cases[] = {
      {"about:blank", true, "the blank page"},
      {"about:blank#x", false, "the blank page with a fragment"},
      {"about:blank?x", false, "the blank page with a query"},
      {"https://checkout.pay.invalid/session/1?x#y", true, "a dotted domain, default port"},
      {"https://checkout.pay.invalid:443/", true, "port 443 written out"},
      {"HTTPS://Checkout.Pay.Invalid/", true, "capitals"},
      {"http://checkout.pay.invalid/", false, "plain http"},
      {"https://checkout.pay.invalid:8443/", false, "port 8443"},
      {"https://user@checkout.pay.invalid/", false, "a user name"},
      {"https://:pw@checkout.pay.invalid/", false, "a password"},
      {"https://93.184.216.34/", false, "an IPv4 address"},
      {"https://0x7f.1/", false, "an IPv4 address in hex"},
      {"https://[::1]/", false, "an IPv6 address"},
      {"https://localhost/", false, "localhost"},
      {"https://intranet/", false, "a host without a dot"},
      {"https://app.localhost/", false, "a host ending in .localhost"},
      {"https://localhost./", false, "localhost, fully qualified"},
      {"https://x.localhost./", false, "a host ending in .localhost, fully qualified"},
      {"https://orlume.localhost./", false, "another host ending in .localhost, fully qualified"},
      {"https://printer.local./", false, "a host ending in .local, fully qualified"},
      {"https://checkout.pay.invalid./", true, "a public domain, fully qualified"},
      {"https://printer.local/", false, "a host ending in .local"},
      {"https://assets.orlume.invalid/index.html", false, "our own asset host"},
      {"wss://checkout.pay.invalid/", false, "another scheme"},
      {"file:///etc/passwd", false, "a file"},
      {"orlume-desktop://games", false, "a deep link"},
  };
  for (const auto& c : cases) {
    const auto url = url::Url::parse(c.url);
    // Every row has to parse, so a refusal comes from the navigation rules and not from a text
    // that is no URL.
    ASSERT_TRUE(url.has_value()) << c.url;
    EXPECT_EQ(payment_navigation(*url, testing::test_settings()), c.allowed) << c.url << ": " << c.reason;
  }
}

// The built-in asset host also ends in ".localhost", so two rules refuse it. The test settings'
// asset host has no such ending, and its row in the table above is what exercises the direct
// comparison.
TEST(PaymentNavigation, RefusesTheBuiltInAssetHost) {
  const auto asset_page = url::Url::parse("https://" + built_in_settings().asset_host + "/index.html");
  ASSERT_TRUE(asset_page.has_value());
  EXPECT_FALSE(payment_navigation(*asset_page));
}

}  // namespace
}  // namespace orlume::environment
