/*
 * Checks the values an Environment hands out. Environments built from an enumerator alone are
 * tested against the built-in settings, so a badly formed origin or updater key fails here. The
 * trimming and password reset tests use the test settings instead, whose values are made to show
 * those steps.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/environment/environment.hpp"
#include "test_settings.hpp"

namespace orlume::environment {
namespace {

TEST(EnvironmentConstants, SelectEachDeploymentsValues) {
  const Environment production = Environment::Production;
  const Environment staging = Environment::Staging;
  EXPECT_EQ(production.deep_link_scheme(), "orlume-desktop");
  EXPECT_EQ(staging.deep_link_scheme(), "orlume-desktop-staging");
  EXPECT_EQ(production.display_name(), "Orlume Games");
  EXPECT_EQ(staging.display_name(), "Orlume Games Staging");
  EXPECT_EQ(production.data_name(), "Orlume");
  EXPECT_EQ(staging.data_name(), "Orlume Staging");
  EXPECT_EQ(production.private_test_environment_id(), "env_production");
  EXPECT_EQ(staging.private_test_environment_id(), "env_staging");
  // Origins and keys are only required to differ, so either may change without an edit here, but
  // the two deployments may not share one.
  EXPECT_NE(production.website_origin(), staging.website_origin());
  EXPECT_NE(production.updater_public_key(), staging.updater_public_key());
}

TEST(EnvironmentConstants, BuiltInOriginsAreHttpsSchemeAndHostOnly) {
  for (const Environment environment :
       {Environment(Environment::Production), Environment(Environment::Staging)}) {
    for (const auto origin :
         {environment.website_origin(), environment.api_origin(), environment.authorization_origin(),
          std::string_view(built_in_settings().account_website_origin)}) {
      const auto url = url::Url::parse(origin);
      ASSERT_TRUE(url.has_value()) << origin;
      EXPECT_EQ(url->scheme(), "https") << origin;
      // A serialised origin leaves out the path, the trailing slash and a default port, so text
      // that has any of these no longer equals it.
      EXPECT_EQ(url->origin(), origin) << "no port, path or trailing slash: " << origin;
    }
    // Adding the path to a well-formed origin has to give a URL that the environment itself
    // accepts.
    EXPECT_TRUE(environment.accepts_authorization_url(std::string(environment.authorization_origin()) +
                                                      "/auth/v1/authorize"));
  }
}

TEST(EnvironmentConstants, BuiltInUpdateKeysAreBase64OfATwoLinePublicKeyBlock) {
  // sodium_init returns 0 the first time, 1 when already initialised and -1 on failure, so both
  // successes pass.
  ASSERT_GE(sodium_init(), 0);
  for (const Environment environment :
       {Environment(Environment::Production), Environment(Environment::Staging)}) {
    const auto key = environment.updater_public_key();
    ASSERT_EQ(key.size(), 152u);
    // Base64 turns four characters into at most three bytes: 152 characters give at most 114, so a
    // buffer of the key's size has room to spare.
    std::string block(key.size(), '\0');
    std::size_t length = 0;
    // With no ignored characters and no end pointer, the call succeeds only if it consumes the
    // whole key; a stray line break inside fails. `length` receives the decoded size.
    ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(block.data()), block.size(), key.data(),
                                key.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
              0);
    block.resize(length);
    ASSERT_TRUE(block.starts_with("untrusted comment: ")) << block;
    const auto newline = block.find('\n');
    ASSERT_NE(newline, block.npos);
    // The second newline has to be the last byte. A missing one gives npos and a third line leaves
    // bytes after it; both fail.
    EXPECT_EQ(block.find('\n', newline + 1), block.size() - 1) << "a key line after the comment line";
  }
}

// The test settings put spaces and a newline around one key, a tab and a space around the other.
TEST(EnvironmentConstants, UpdateKeyLosesSurroundingWhiteSpace) {
  EXPECT_EQ(testing::production().updater_public_key(), "production-key");
  EXPECT_EQ(testing::staging().updater_public_key(), "staging-key");
}

// The written text is compared, so member order counts too. Both environments give the same URL
// because the account origin is shared.
TEST(PasswordReset, WritesKindFirstThenUrl) {
  const auto expected = R"({"kind":"website","url":"https://account.orlume.invalid/auth/forgot-password"})";
  EXPECT_EQ(json::write(testing::production().password_reset()), expected);
  EXPECT_EQ(json::write(testing::staging().password_reset()), expected);
  EXPECT_EQ(json::write(PasswordReset{PasswordReset::EmailedLink{}}), R"({"kind":"emailed_link"})");
}

}  // namespace
}  // namespace orlume::environment
