// The requests that carry a password, a captcha token or an invitation leave no copy of it in any
// buffer they release: the secret goes from its holder straight into the body, and the body is
// wiped once sent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "orlume/protocol/frame.hpp"
#include "orlume/protocol/request.hpp"
#include "orlume/testing/released_memory.hpp"

namespace orlume::protocol {
namespace {

auth::CaptchaToken token(std::string_view text) {
  auto made = auth::CaptchaToken::make(std::string(text));
  if (!made) ADD_FAILURE() << "bad token in test";
  return made ? std::move(*made) : auth::CaptchaToken{};
}

auth::PasswordAttemptId attempt() {
  return auth::PasswordAttemptId::parse("0f8fad5b-d9cb-469f-a165-70867728950e")
      .value_or(auth::PasswordAttemptId{});
}

struct SecretCase {
  const char* why;
  std::string_view secret;  // static text, so the watch never sees it released
  std::function<Command(std::string_view)> command;
};

TEST(RequestSecrets, AWrittenAndSentRequestLeavesNoCopyOfItsSecretInReleasedMemory) {
  // One short enough to sit inside a string object, one long enough for a heap buffer of its own.
  constexpr std::string_view kShort = "pw-7f3Kq9";
  constexpr std::string_view kLong = "a-long-secret-9d8c7b6a5f4e3d2c1b0a-that-needs-its-own-buffer";
  const SecretCase cases[] = {
      {"password sign-in, short password", kShort,
       [](std::string_view s) {
         return Command{command::AuthPassword{.email = "ada@example.com",
                                              .password = auth::Password{Secret(s)},
                                              .captcha_token = token("cap-tok"),
                                              .attempt = attempt()}};
       }},
      {"password sign-in, long password", kLong,
       [](std::string_view s) {
         return Command{command::AuthPassword{.email = "ada@example.com",
                                              .password = auth::Password{Secret(s)},
                                              .captcha_token = token("cap-tok"),
                                              .attempt = attempt()}};
       }},
      {"sign-up", kShort,
       [](std::string_view s) {
         return Command{command::AuthSignUp{.email = "ada@example.com",
                                            .password = auth::Password{Secret(s)},
                                            .captcha_token = token("cap-tok"),
                                            .attempt = attempt()}};
       }},
      {"password reset, the captcha token", kLong,
       [](std::string_view s) {
         return Command{command::AuthResetPassword{
             .email = "ada@example.com", .captcha_token = token(s), .attempt = attempt()}};
       }},
      {"redeeming an invitation", kShort,
       [](std::string_view s) {
         return Command{command::PrivateVersionRedeem{.player_id = "p-1", .invitation = Secret(s)}};
       }},
  };
  for (const SecretCase& c : cases) {
    SCOPED_TRACE(c.why);
    testing::ReleasedMemory watch(c.secret);
    {
      const Request request = make_request(c.command(c.secret));
      auto body = BodyWriter<Request>::write(request);
      ASSERT_TRUE(body.has_value());
      const bool written = body->find(c.secret) != std::string::npos;
      wipe(*body);  // as the sender does once the frame is out
      EXPECT_TRUE(written) << "the secret is in the body";
    }
    EXPECT_GT(watch.released(), 0u) << "the watch saw the request's buffers go";
    EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the secret";
  }
}

}  // namespace
}  // namespace orlume::protocol
