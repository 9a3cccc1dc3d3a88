// Private test versions: which texts are invitation tokens and links, and the rules a redeemed
// version passes, in their order.

#include "orlume/library/private_versions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/json/write.hpp"

namespace orlume::auth::private_versions {
namespace {

using namespace std::chrono;
using environment::Environment;

// 43 characters carry 258 bits and 32 bytes only 256, so the last character has two spare bits,
// which must be zero. Byte 31 ends in 1111, which with 00 makes 60, the letter 8; a 9 would be 61
// and set a spare bit.
const std::string kToken = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8";   // the bytes 0 to 31
// Three bytes of 0xFB split into the values 62, 63, 47 and 59, written -_v7. Ten such groups and
// the -_s of the last two bytes make 43 characters, rich in the two letters that differ from
// standard base64.
const std::string kDashes = "-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s";  // 32 bytes of 0xFB

// Nearly every refused text is one edit away from an accepted one, so a failing case points to a
// single rule. Plus and slash are what standard base64 writes for 62 and 63, where the URL
// alphabet has the dash and the underscore.
TEST(InvitationToken, OnlyUnpaddedUrlSafeBase64OfThirtyTwoBytes) {
  struct Case {
    std::string text;
    bool accepted;
    const char* why;
  } cases[] = {
      {kToken, true, "43 characters of 32 bytes"},
      {kDashes, true, "the URL-safe letters"},
      {kToken + "=", false, "a trailing padding sign"},
      {kToken.substr(0, 42), false, "one character short"},
      {kToken + "A", false, "one character long"},
      {"+" + kDashes.substr(1), false, "a plus inside"},
      {kDashes.substr(0, 20) + "/" + kDashes.substr(21), false, "a slash inside"},
      {kToken.substr(0, 42) + "9", false, "a last character with non-zero spare bits"},
      {kToken.substr(0, 20) + "." + kToken.substr(21), false, "a character outside the alphabet"},
      {"", false, "nothing"},
  };
  // An accepted token must also come back unchanged. That check sits behind the if because
  // EXPECT_EQ does not stop the test, and an empty result has no token to look at.
  for (const Case& c : cases) {
    const auto invitation = Invitation::from_token(c.text);
    EXPECT_EQ(invitation.has_value(), c.accepted) << c.why;
    if (invitation) {
      EXPECT_EQ(invitation->token().view(), c.text) << c.why;
    }
  }
}

// The link is matched as text and not as a parsed address. Port 443 is the default for https and a
// scheme's letter case carries no meaning in a URL, yet both variants are refused, so a comparison
// of normalised addresses would break these cases.
TEST(InvitationLink, OnlyTheDeploymentsTwoPrefixesFollowedByTheTokenAlone) {
  struct Case {
    std::string link;
    bool accepted;
    const char* why;
  } cases[] = {
      {"orlume-desktop://test#token=" + kToken, true, "the scheme form"},
      {"https://orlume.games/test#token=" + kToken, true, "the website form"},
      {"orlume-desktop-staging://test#token=" + kToken, false, "the staging scheme"},
      {"https://staging.orlume.games/test#token=" + kToken, false, "the staging website"},
      {"https://evil.example/test#token=" + kToken, false, "a wrong host"},
      {"orlume-desktop://tests#token=" + kToken, false, "a wrong path"},
      {"orlume-desktop://test/#token=" + kToken, false, "a slash before the fragment"},
      {"Orlume-desktop://test#token=" + kToken, false, "a capital in the scheme"},
      {"https://orlume.games:443/test#token=" + kToken, false, "a port"},
      {"https://orlume.games/test?x=1#token=" + kToken, false, "a query"},
      {"orlume-desktop://test#token=" + kToken + "&x=1", false, "a further fragment parameter"},
      {"orlume-desktop://test#token=" + kToken.substr(0, 42) + "9", false, "a token with spare bits"},
      {"orlume-desktop://test#token=", false, "no token"},
  };
  // The whole table is judged as production, which is why the staging forms in it count as
  // refused.
  const Environment production(Environment::Production);
  for (const Case& c : cases) {
    const auto invitation = Invitation::from_link(production, c.link);
    EXPECT_EQ(invitation.has_value(), c.accepted) << c.why;
    if (invitation) {
      EXPECT_EQ(invitation->token().view(), kToken) << c.why;
    }
  }
  // The very link that the table refuses under production passes here: the accepted prefixes
  // follow the environment that is handed in.
  EXPECT_TRUE(Invitation::from_link(Environment(Environment::Staging),
                                    "orlume-desktop-staging://test#token=" + kToken));
}

// A fixed instant, so that no expiry result depends on the clock of the machine that runs the
// tests.
const UtcTime kNow = UtcTime{sys_days{year{2030} / 1 / 1}};

// The starting point of the rule cases, which must itself pass every rule: otherwise a refused
// case could fail for a reason other than its own change. It expires one second after kNow, the
// margin that the clock test below relies on.
Version good_version() {
  return Version{.environment_id = "env_production",
                 .game_id = "game-1",
                 .release_id = "release_1",
                 .game_name = "Copper Harbor",
                 .creator_id = "creator-1",
                 .minimum_age = std::nullopt,
                 .targets = {{"windows", "1.0"}, {"macos", "1.0"}},
                 .expires_at = kNow + seconds{1}};
}

// Each case changes one member of a good version, and limits are tested on both sides. Lengths
// count bytes: 479 letters and a two-byte é are 480 characters but 481 bytes, one too many.
// Control characters are refused in a name, among them U+0085, while the no-break space U+00A0
// passes. A minimum age is either absent or 18. The expiry must lie strictly after the check time.
TEST(PrivateVersion, PassesEveryRuleOrIsAnInvalidResponse) {
  struct Case {
    const char* why;
    void (*change)(Version&);
    bool passes;
  } cases[] = {
      {"a good version", [](Version&) {}, true},
      {"the staging environment", [](Version& v) { v.environment_id = "env_staging"; }, false},
      {"expiring at the check time", [](Version& v) { v.expires_at = kNow; }, false},
      {"a game id with a dot", [](Version& v) { v.game_id = "game.1"; }, false},
      {"a game id with a space", [](Version& v) { v.game_id = "game 1"; }, false},
      {"an empty release id", [](Version& v) { v.release_id = ""; }, false},
      {"a creator id of 128 bytes", [](Version& v) { v.creator_id = std::string(128, 'c'); }, true},
      {"a creator id of 129 bytes", [](Version& v) { v.creator_id = std::string(129, 'c'); }, false},
      {"a name of 480 bytes", [](Version& v) { v.game_name = std::string(480, 'n'); }, true},
      {"a name of 481 bytes in fewer characters",
       [](Version& v) { v.game_name = std::string(479, 'n') + "\xC3\xA9"; }, false},
      {"a tab in the name", [](Version& v) { v.game_name = "Copper\tHarbor"; }, false},
      {"U+0085 in the name", [](Version& v) { v.game_name = "Copper\xC2\x85Harbor"; }, false},
      {"U+00A0 in the name", [](Version& v) { v.game_name = "Copper\xC2\xA0Harbor"; }, true},
      {"an empty name", [](Version& v) { v.game_name = ""; }, false},
      {"minimum age 18", [](Version& v) { v.minimum_age = 18; }, true},
      {"minimum age 0", [](Version& v) { v.minimum_age = 0; }, false},
      {"minimum age 13", [](Version& v) { v.minimum_age = 13; }, false},
      {"minimum age 21", [](Version& v) { v.minimum_age = 21; }, false},
      {"no targets", [](Version& v) { v.targets.clear(); }, true},
      {"six targets",
       [](Version& v) {
         // One target for each of the six platform names that these cases accept. good_version
         // lists windows before macos, so the order of targets is not a rule.
         v.targets = {{"android", "1"}, {"ios", "1"}, {"linux", "1"},
                      {"macos", "1"},   {"web", "1"}, {"windows", "1"}};
       },
       true},
      {"seven targets",
       [](Version& v) {
         // The seventh target repeats android, so this list breaks the rule against duplicates as
         // well as going past six.
         v.targets = {{"android", "1"}, {"ios", "1"},     {"linux", "1"},  {"macos", "1"},
                      {"web", "1"},     {"windows", "1"}, {"android", "2"}};
       },
       false},
      {"two macos targets",
       [](Version& v) {
         // The platform alone decides what a duplicate is: different version texts do not make the
         // two targets distinct.
         v.targets = {{"macos", "1"}, {"macos", "2"}};
       },
       false},
      {"platform macOS",
       [](Version& v) {
         // Platform names compare with their letter case.
         v.targets = {{"macOS", "1"}};
       },
       false},
      {"platform mac",
       [](Version& v) {
         v.targets = {{"mac", "1"}};
       },
       false},
      {"a target version of 256 bytes",
       [](Version& v) {
         // The last accepted length; the next two cases step over the limit and below the minimum
         // of one byte.
         v.targets = {{"web", std::string(256, '1')}};
       },
       true},
      {"a target version of 257 bytes",
       [](Version& v) {
         v.targets = {{"web", std::string(257, '1')}};
       },
       false},
      {"an empty target version",
       [](Version& v) {
         v.targets = {{"web", ""}};
       },
       false},
  };
  const Environment production(Environment::Production);
  for (const Case& c : cases) {
    // A fresh copy for each case, so that no change carries over into the next.
    Version version = good_version();
    c.change(version);
    const auto checked = version.validate(production, kNow);
    EXPECT_EQ(checked.has_value(), c.passes) << c.why;
    if (!checked) {
      // Whichever rule is broken, the caller sees the same problem; only the case's own text tells
      // which one was meant.
      EXPECT_EQ(checked.error(), Problem::invalid_response) << c.why;
    }
  }
}

// The clock is passed as a callable, so time can be moved without waiting. At kNow one second
// remains and the version passes; at kNow plus one second the time equals the expiry, which
// already counts as expired.
TEST(PrivateVersion, ValidatesAgainstTheInjectedClock) {
  const Version version = good_version();
  EXPECT_TRUE(version.validate_current([] { return kNow; }));
  EXPECT_FALSE(version.validate_current([] { return kNow + seconds{1}; }));
}

// An offset is converted and not kept: 14:00 at +02:00 is written as 12:00Z. Milliseconds are
// written when the text had them and left out when they are zero.
TEST(PrivateVersion, ExpiryIsWrittenBackInUtc) {
  struct Case {
    const char* expires;
    const char* written;
  } cases[] = {
      {"2030-06-01T12:00:00Z", "2030-06-01T12:00:00Z"},
      {"2030-06-01T12:00:00.250Z", "2030-06-01T12:00:00.250Z"},
      {"2030-06-01T14:00:00+02:00", "2030-06-01T12:00:00Z"},
  };
  for (const Case& c : cases) {
    // The input leaves out minimumAge on purpose; the expected text below has it as null.
    const std::string text =
        std::string(R"({"environmentId":"env_production","gameId":"g","releaseId":"r",)") +
        R"("gameName":"G","creatorId":"c","targets":[],"expiresAt":")" + c.expires + R"("})";
    auto parsed = json::parse(text);
    ASSERT_TRUE(parsed);
    auto version = json::read<Version>(*parsed);
    ASSERT_TRUE(version) << c.expires;
    // A failed write becomes an empty text, which shows up as a mismatch here.
    EXPECT_EQ(
        json::write(*version).value_or(""),
        std::string(R"({"environmentId":"env_production","gameId":"g","releaseId":"r","gameName":"G",)") +
            R"("creatorId":"c","minimumAge":null,"targets":[],"expiresAt":")" + c.written + R"("})");
  }
}

}  // namespace
}  // namespace orlume::auth::private_versions
