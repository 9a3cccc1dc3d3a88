/*
 * Runs accepts_authorization_url over a table of URLs, using the test settings rather than the
 * built-in ones. Most refused rows change one part of the accepted address, so a failing row
 * points to the check that let it through.
 */
#include <gtest/gtest.h>

#include "orlume/environment/environment.hpp"
#include "test_settings.hpp"

namespace orlume::environment {
namespace {

// The two empty parts differ: a bare "?" passes because the query is never looked at, while a bare
// "#" is refused because a fragment is present, though empty.
TEST(AuthorizationUrl, AcceptsOnlyTheAuthorizePageOfTheAuthorizationService) {
  struct Case {
    std::string_view text;
    bool accepted;
    std::string_view reason;
  } cases[] = {
      {"https://auth.orlume.invalid/auth/v1/authorize", true, "the authorize page"},
      {"https://auth.orlume.invalid/auth/v1/authorize?provider=x&redirect_to=y", true, "any query"},
      {"https://auth.orlume.invalid/auth/v1/authorize?", true, "an empty query"},
      {"https://auth.orlume.invalid:443/auth/v1/authorize", true, "the default port written out"},
      {"https://AUTH.ORLUME.INVALID/auth/v1/authorize", true, "the host in capitals"},
      {"https://auth.orlume.invalid/auth/v1/authorize#x", false, "a fragment"},
      {"https://auth.orlume.invalid/auth/v1/authorize#", false, "an empty fragment"},
      {"https://auth.orlume.invalid/auth/v1/authorize/", false, "a trailing slash"},
      {"https://auth.orlume.invalid/auth/v1/Authorize", false, "another path"},
      {"https://user@auth.orlume.invalid/auth/v1/authorize", false, "a user name"},
      {"https://:pw@auth.orlume.invalid/auth/v1/authorize", false, "a password"},
      {"http://auth.orlume.invalid/auth/v1/authorize", false, "plain http"},
      {"https://auth.orlume.invalid:8443/auth/v1/authorize", false, "another port"},
      {"https://evil.invalid/auth/v1/authorize", false, "another host"},
      {"https://auth.staging.orlume.invalid/auth/v1/authorize", false, "the staging service"},
      {"not a url", false, "no URL"},
  };
  // The row that is no URL fails to parse, so the function answers false before it compares any
  // part.
  for (const auto& c : cases) {
    EXPECT_EQ(testing::production().accepts_authorization_url(c.text), c.accepted)
        << c.text << ": " << c.reason;
  }
  // The production table refuses this same address, so the verdict depends on the configured
  // origin alone.
  EXPECT_TRUE(
      testing::staging().accepts_authorization_url("https://auth.staging.orlume.invalid/auth/v1/authorize"));
}

}  // namespace
}  // namespace orlume::environment
