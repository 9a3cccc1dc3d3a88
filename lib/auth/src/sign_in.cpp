/*
 * Checks and converts the values a sign-in carries. The JSON codecs at the end hold no format
 * rules themselves: the token and attempt readers first require a string, then go through make()
 * or parse(), so a value read from JSON meets the same checks as one built in code. Password and
 * token text is written through Secret's codec.
 */
#include "orlume/auth/sign_in.hpp"

#include <algorithm>

#include "orlume/core/json_secret.hpp"

namespace orlume::auth {

namespace {

bool is_token_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x21 && byte <= 0x7E;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr bool is_hyphen_position(std::size_t i) {
  return i == 8 || i == 13 || i == 18 || i == 23;
}

}  // namespace

Result<CaptchaToken, Problem> CaptchaToken::make(std::string text) {
  // The size is tested first, so an overlong text is never scanned.
  const bool fits = !text.empty() && text.size() <= kMaxBytes && std::ranges::all_of(text, is_token_byte);
  if (!fits) {
    wipe(text);
    return fail(Problem::captcha_failed);
  }
  return CaptchaToken(Secret::take(text));
}

std::optional<PasswordAttemptId> PasswordAttemptId::parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  PasswordAttemptId id;
  std::size_t nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_hyphen_position(i)) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    const int digit = hex_digit(text[i]);
    if (digit < 0) return std::nullopt;
    auto& byte = id.bytes_[nibble / 2];
    // The high digit overwrites the byte and the low digit is merged into it: "a7" gives 0xA0,
    // then 0xA7. Hyphens do not advance nibble, so the 32 digits fill exactly 16 bytes.
    byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? digit << 4 : byte | digit);
    ++nibble;
  }
  return id;
}

std::string PasswordAttemptId::text() const {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    // Hyphens go before bytes 4, 6, 8 and 10, which puts them at characters 8, 13, 18 and 23,
    // where parse() expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0x0F]);
  }
  return text;
}

}  // namespace orlume::auth

namespace orlume::json {

Result<auth::Password, ReadError> Codec<auth::Password>::read(const Value& value) {
  return auth::Password{ORLUME_TRY(Codec<Secret>::read(value))};
}

Value Codec<auth::Password>::to_value(const auth::Password& password) {
  return Codec<Secret>::to_value(password.text);
}

Result<auth::CaptchaToken, ReadError> Codec<auth::CaptchaToken>::read(const Value& value) {
  if (!value.is_string()) return fail(error::invalid_type(value, "a string"));
  auto token = auth::CaptchaToken::make(std::string(value.string_text()));
  // A fixed word, so the rejected text is not repeated in the error.
  if (!token) return fail(ReadError{"captcha_failed"});
  return std::move(*token);
}

Value Codec<auth::CaptchaToken>::to_value(const auth::CaptchaToken& token) {
  return Codec<Secret>::to_value(token.secret());
}

Result<auth::PasswordAttemptId, ReadError> Codec<auth::PasswordAttemptId>::read(const Value& value) {
  if (!value.is_string()) return fail(error::invalid_type(value, "a UUID"));
  auto id = auth::PasswordAttemptId::parse(value.as_string());
  if (!id) return fail(error::invalid_value(error::found(value), "a UUID"));
  return *id;
}

Value Codec<auth::PasswordAttemptId>::to_value(const auth::PasswordAttemptId& attempt) {
  return Value::string(attempt.text());
}

}  // namespace orlume::json
