#pragma once
// How the page resets a forgotten password: its own form (the daemon e-mails a link) or the account
// website's reset page. Sent as the "password_reset" member of the "connected" status.

#include <string>
#include <variant>

#include "orlume/core/json/record.hpp"

namespace orlume::environment {

struct PasswordReset {
  struct EmailedLink {
    bool operator==(const EmailedLink&) const = default;
  };
  struct Website {
    std::string url;
    bool operator==(const Website&) const = default;
  };

  using Kind = std::variant<EmailedLink, Website>;
  Kind kind;

  bool operator==(const PasswordReset&) const = default;
};

constexpr auto describe(json::tag<PasswordReset::EmailedLink>) {
  return json::record<PasswordReset::EmailedLink>("EmailedLink", json::strict);
}
constexpr auto describe(json::tag<PasswordReset::Website>) {
  return json::record<PasswordReset::Website>("Website", json::strict,
                                              json::member("url", &PasswordReset::Website::url));
}
constexpr auto describe(json::tag<PasswordReset::Kind>) {
  return json::internally_tagged<PasswordReset::Kind>("PasswordReset", "kind", json::strict,
                                                      json::kind<PasswordReset::EmailedLink>("emailed_link"),
                                                      json::kind<PasswordReset::Website>("website"));
}

}  // namespace orlume::environment

// {"kind":"emailed_link"} or {"kind":"website","url":"..."}.
template <>
struct orlume::json::Codec<orlume::environment::PasswordReset> {
  using writes_as = environment::PasswordReset::Kind;
  static Result<environment::PasswordReset, ReadError> read(const Value& value) {
    return environment::PasswordReset{ORLUME_TRY(Codec<environment::PasswordReset::Kind>::read(value))};
  }
  static Value to_value(const environment::PasswordReset& item) {
    return Codec<environment::PasswordReset::Kind>::to_value(item.kind);
  }
};
