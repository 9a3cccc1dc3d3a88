#pragma once
// The values a sign-in carries: the outside provider, the outcome of a sign-up, and what a password
// operation sends (the password, the security check's token and the daemon's attempt id).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/auth/problem.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/result.hpp"
#include "orlume/core/secret.hpp"

namespace orlume::auth {

enum class SignInProvider { apple, google };

enum class SignUp { confirm_email, signed_in };

constexpr auto describe(json::tag<SignInProvider>) {
  return json::enumeration<SignInProvider>("auth::SignInProvider", json::lenient,
                                           json::named(SignInProvider::apple, "apple"),
                                           json::named(SignInProvider::google, "google"));
}

constexpr auto describe(json::tag<SignUp>) {
  return json::enumeration<SignUp>("auth::SignUp", json::lenient,
                                   json::named(SignUp::confirm_email, "confirm_email"),
                                   json::named(SignUp::signed_in, "signed_in"));
}

// The password as the player typed it; any text, checking it is the daemon's business.
struct Password {
  Secret text;
};

// The security check's token: 1 to 2,048 bytes, each printable ASCII other than the space.
class CaptchaToken {
 public:
  static constexpr std::size_t kMaxBytes = 2'048;

  // Empty: only the place a record's reader fills; every token that is sent comes from make().
  CaptchaToken() = default;

  // Takes the text; a text that is not a token is wiped and gives "captcha_failed".
  [[nodiscard]] static Result<CaptchaToken, Problem> make(std::string text);

  [[nodiscard]] const Secret& secret() const noexcept { return text_; }

 private:
  explicit CaptchaToken(Secret text) : text_(std::move(text)) {}
  Secret text_;
};

// One pending password attempt, a UUID the daemon hands out; read in either case, written lower-case.
class PasswordAttemptId {
 public:
  [[nodiscard]] static std::optional<PasswordAttemptId> parse(std::string_view text);
  // The 36-character hyphenated form in lower case.
  [[nodiscard]] std::string text() const;
  bool operator==(const PasswordAttemptId&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace orlume::auth

namespace orlume::json {

template <>
struct Codec<auth::Password> {
  using writes_as = std::string;
  static Result<auth::Password, ReadError> read(const Value& value);
  static Value to_value(const auth::Password& password);
};

template <>
struct Codec<auth::CaptchaToken> {
  using writes_as = std::string;
  static Result<auth::CaptchaToken, ReadError> read(const Value& value);
  static Value to_value(const auth::CaptchaToken& token);
};

template <>
struct Codec<auth::PasswordAttemptId> {
  using writes_as = std::string;
  static Result<auth::PasswordAttemptId, ReadError> read(const Value& value);
  static Value to_value(const auth::PasswordAttemptId& attempt);
};

}  // namespace orlume::json
