/*
 * Pins the compiled-in configuration, the package info, the version parser and the content
 * security policy to exact values. The policy is tested twice: as configured, and as served once
 * script hashes have been merged into it. A deliberate change to a setting therefore has to be
 * made here too.
 */
#include "orlume/context/configuration.hpp"

#include <gtest/gtest.h>

#include "orlume/context/content_security_policy.hpp"
#include "orlume/context/product.hpp"
#include "orlume/core/json/write.hpp"

namespace orlume::context {
namespace {

TEST(Configuration, HoldsTheProductIdentityAndItsSettings) {
  auto config = build_configuration();
  // An assertion, as the lines below dereference config; the error is read only when it fails.
  ASSERT_TRUE(config.has_value()) << config.error().text;
  EXPECT_EQ(config->product_name, "Orlume Games");
  EXPECT_EQ(config->version, "1.0.14");
  EXPECT_EQ(config->development_url.href(), "http://localhost:1420/");
  EXPECT_EQ(config->frontend_dist, "../frontend/dist");
  EXPECT_FALSE(config->asset_protocol);
  EXPECT_TRUE(config->asset_protocol_scope.empty());
  EXPECT_FALSE(config->development_content_security_policy.has_value());
  EXPECT_EQ(config->capabilities.size(), 3u);
  EXPECT_EQ(config->icons.size(), 3u);
  ASSERT_EQ(config->plugins.size(), 1u);
  EXPECT_EQ(config->plugins[0].name, "updater");
  // Comparing the written text pins the order of the keys too, and a failed write shows up as a
  // mismatch.
  EXPECT_EQ(json::write(config->plugins[0].value).value_or(""),
            R"({"pubkey":"","requireSignedVersion":true,"windows":{"installMode":"passive"}})");

  // Built by a call of its own, so name and version are checked again to keep the two in step.
  auto package = build_package_info();
  ASSERT_TRUE(package.has_value());
  EXPECT_EQ(package->name, "Orlume Games");
  EXPECT_EQ(package->version.text(), "1.0.14");
  EXPECT_EQ(package->package_name, "orlume-desktop-ui");
  EXPECT_TRUE(package->authors.empty() && package->description.empty());
}

TEST(Configuration, NamesTheReleaseChannelByTheIdentifier) {
  EXPECT_EQ(release_channel(product::kBundleIdentifier), "production");
  EXPECT_EQ(release_channel(product::kStagingBundleIdentifier), "staging");
  // One letter behind the staging name is enough to fall back to production: the match is on the
  // whole identifier, not on a prefix.
  EXPECT_EQ(release_channel("games.orlume.desktop.stagingx"), "production");
}

TEST(SemanticVersions, ParseOnlyWellFormedVersions) {
  struct Case {
    const char* text;
    bool ok;
    const char* why;
  } cases[] = {
      {"1.0.14", true, "plain"},
      {"0.0.0", true, "zeros"},
      {"1.2.3-beta.1+build.5", true, "pre-release and build"},
      {"1.0", false, "two parts"},
      {"1.0.14.2", false, "four parts"},
      {"01.0.0", false, "a leading zero"},
      {"1.0.x", false, "not a number"},
      {"1.0.0-", false, "an empty pre-release"},
      {"1.0.0-a..b", false, "an empty identifier"},
      {"", false, "empty"},
  };
  for (const auto& c : cases) {
    auto version = parse_semantic_version(c.text);
    EXPECT_EQ(version.has_value(), c.ok) << c.text << ": " << c.why;
    if (version) {
      // Text that parses must come back unchanged, pre-release and build parts included.
      EXPECT_EQ(version->text(), c.text);
    }
  }
}

TEST(ContentSecurityPolicy, IsElevenDirectivesInOrder) {
  const std::string policy = content_security_policy();
  EXPECT_EQ(
      policy,
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
      "media-src blob: https://media.orlume.games https://media-staging.orlume.games; font-src 'self' data:; "
      "connect-src ipc: http://ipc.localhost; object-src 'none'; base-uri 'none'; form-action 'none'; "
      "frame-src 'none'");
  EXPECT_EQ(parse_policy(policy).size(), 11u);
  // The round trip holds to the byte because the policy already uses one space between sources and
  // "; " between directives.
  EXPECT_EQ(write_policy(parse_policy(policy)), policy);
}

TEST(ContentSecurityPolicy, ServedPoliciesGainHashesInScriptSrcOnly) {
  const std::string_view hashes[] = {"'sha256-a'", "'sha256-b'"};
  // In order: 'self' is not repeated where it already stands; 'none' stays, though browsers ignore
  // it beside other sources; a missing script-src is added at the end; stray spaces and empty
  // directives vanish in the rewriting.
  struct Case {
    const char* policy;
    const char* served;
  } cases[] = {
      {"default-src 'self'; script-src 'self'; style-src 'self'",
       "default-src 'self'; script-src 'self' 'sha256-a' 'sha256-b'; style-src 'self'"},
      {"script-src 'none'", "script-src 'none' 'self' 'sha256-a' 'sha256-b'"},  // 'self' joins first
      {"default-src 'self'", "default-src 'self'; script-src 'self' 'sha256-a' 'sha256-b'"},
      {"  script-src   'self' ;; img-src data: ", "script-src 'self' 'sha256-a' 'sha256-b'; img-src data:"},
  };
  for (const auto& c : cases) EXPECT_EQ(policy_with_script_hashes(c.policy, hashes), c.served) << c.policy;
}

}  // namespace
}  // namespace orlume::context
