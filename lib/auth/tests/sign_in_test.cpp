// The captcha token's check and the attempt id's text forms.

#include "orlume/auth/sign_in.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orlume::auth {
namespace {

// Both ends of each limit are pinned: 1 and 2,048 bytes pass, 0 and 2,049 do not, and '!' (0x21)
// and '~' (0x7E) pass while the space just below (0x20) and 0x7F just above do not.
TEST(CaptchaToken, KeepsOnlyOneToTwoThousandFortyEightPrintableBytes) {
  struct Case {
    const char* why;
    std::string text;
    bool accepted;
  } cases[] = {
      {"one byte", "a", true},
      {"every printable byte", std::string("!~") + "0123456789azAZ", true},
      {"the longest", std::string(2'048, 'x'), true},
      {"one byte too long", std::string(2'049, 'x'), false},
      {"empty", "", false},
      {"a space", "ab cd", false},
      {"a tab", "ab\tcd", false},
      {"a control byte", std::string("ab\x7F", 3), false},
      {"non-ASCII", "caf\xC3\xA9", false},
  };
  for (const auto& c : cases) {
    auto token = CaptchaToken::make(c.text);
    EXPECT_EQ(token.has_value(), c.accepted) << c.why;
    if (token) {
      // An accepted token has to give its text back byte for byte, with no trimming or
      // re-encoding.
      EXPECT_EQ(token->secret().view(), c.text) << c.why;
    } else {
      // Length and character refusals share one problem code, so only the row's text tells them
      // apart in a failure.
      EXPECT_EQ(token.error(), Problem::captcha_failed) << c.why;
    }
  }
}

TEST(PasswordAttemptId, ReadsEitherCaseAndWritesLowerCase) {
  struct Case {
    const char* text;
    // The second row differs from the first only in letter case, and both expect the same
    // lower-case text.
    const char* written;  // nullptr: refused
  } cases[] = {
      {"0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b", "0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b"},
      {"0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B", "0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b"},
      {"0f8e2c1a3b4d4e5f8a9b0c1d2e3f4a5b", nullptr},
      {"0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5", nullptr},
      {"0f8e2c1a-3b4d-4e5f-8a9b_0c1d2e3f4a5b", nullptr},
      {"0g8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b", nullptr},
  };
  for (const auto& c : cases) {
    auto id = PasswordAttemptId::parse(c.text);
    // ASSERT stops the test at the first mismatch, so the comparison below never meets a null
    // expected text.
    ASSERT_EQ(id.has_value(), c.written != nullptr) << c.text;
    if (id) {
      EXPECT_EQ(id->text(), c.written);
    }
  }
}

}  // namespace
}  // namespace orlume::auth
