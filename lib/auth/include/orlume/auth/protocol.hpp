/*
 * Declares what a client can ask of the daemon about accounts and what comes back, one struct per
 * message. A struct's static `wire` gives its name on the wire and, for commands, a body cap and a
 * deadline; its data members are the payload, tied to JSON names by a describe overload. Sign-in
 * through a provider runs from AuthBegin to AuthUrl, and the password forms run from
 * AuthPasswordBegin to AuthPasswordReady, whose attempt id the later password commands carry.
 * Refusals are ProblemReply aliases, one for each group's problem enum.
 */
#pragma once
// Accounts and sign-in: the account watch, sign-in, sign-up, password reset and sign-out,
// onboarding, settings, referrals and the passport.
// The domain's kinds of the control protocol, carrying the account records (account.hpp, sign_in.hpp,
// onboarding.hpp, settings.hpp, referrals.hpp, passport.hpp).
// Adding a kind, or typing a payload: orlume/protocol/kind.hpp.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "orlume/auth/account.hpp"
#include "orlume/auth/onboarding.hpp"
#include "orlume/auth/passport.hpp"
#include "orlume/auth/problem.hpp"
#include "orlume/auth/referrals.hpp"
#include "orlume/auth/settings.hpp"
#include "orlume/auth/sign_in.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/protocol/kind.hpp"
#include "orlume/protocol/problem_reply.hpp"

namespace orlume::auth {

namespace command {

// The shortest deadline here, two seconds; PassportArtwork has twelve and the other commands
// sixty. It has no members, so no describe follows it.
struct AccountWatch {
  static constexpr protocol::CommandKind wire{
      .name = "account_watch", .body_cap = 4'096, .deadline = std::chrono::seconds{2}};
};

struct AuthBegin {
  static constexpr protocol::CommandKind wire{
      .name = "auth_begin", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  SignInProvider provider = SignInProvider::apple;
};

constexpr auto describe(json::tag<AuthBegin>) {
  // Strict, as are the other messages described here: a member not listed makes the whole message
  // unreadable. The account record nested in a reply is lenient, so an unknown member is accepted
  // inside `account` but not beside it.
  return json::record<AuthBegin>("AuthBegin", json::strict, json::member("provider", &AuthBegin::provider));
}

// Asks for a password attempt before any address or password is sent; the id comes back in
// AuthPasswordReady.
struct AuthPasswordBegin {
  static constexpr protocol::CommandKind wire{
      .name = "auth_password_begin", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
};

struct AuthPassword {
  // The cap is 8,192 for the three commands that carry a captcha token and 4,096 for the rest.
  // Address, password, token and the JSON around them have to fit within it together.
  static constexpr protocol::CommandKind wire{
      .name = "auth_password", .body_cap = 8'192, .deadline = std::chrono::seconds{60}};
  std::string email;
  Password password;
  CaptchaToken captcha_token;
  // The id from AuthPasswordReady, the one reply here that carries this type. The number in
  // AuthUrl belongs to AuthCancel instead.
  PasswordAttemptId attempt;
};

constexpr auto describe(json::tag<AuthPassword>) {
  // Names in these messages use underscores, while the nested account records use camel case:
  // `captcha_token` here, `userId` in a Player. Since the record is strict, `captchaToken` would
  // be refused.
  return json::record<AuthPassword>("AuthPassword", json::strict, json::member("email", &AuthPassword::email),
                                    json::member("password", &AuthPassword::password),
                                    json::member("captcha_token", &AuthPassword::captcha_token),
                                    json::member("attempt", &AuthPassword::attempt));
}

// Has the same members as AuthPassword, so only the wire name tells a sign-up from a sign-in.
struct AuthSignUp {
  static constexpr protocol::CommandKind wire{
      .name = "auth_sign_up", .body_cap = 8'192, .deadline = std::chrono::seconds{60}};
  std::string email;
  Password password;
  CaptchaToken captcha_token;
  PasswordAttemptId attempt;
};

constexpr auto describe(json::tag<AuthSignUp>) {
  return json::record<AuthSignUp>("AuthSignUp", json::strict, json::member("email", &AuthSignUp::email),
                                  json::member("password", &AuthSignUp::password),
                                  json::member("captcha_token", &AuthSignUp::captcha_token),
                                  json::member("attempt", &AuthSignUp::attempt));
}

struct AuthResetPassword {
  static constexpr protocol::CommandKind wire{
      .name = "auth_reset_password", .body_cap = 8'192, .deadline = std::chrono::seconds{60}};
  std::string email;
  CaptchaToken captcha_token;
  PasswordAttemptId attempt;
};

constexpr auto describe(json::tag<AuthResetPassword>) {
  return json::record<AuthResetPassword>("AuthResetPassword", json::strict,
                                         json::member("email", &AuthResetPassword::email),
                                         json::member("captcha_token", &AuthResetPassword::captcha_token),
                                         json::member("attempt", &AuthResetPassword::attempt));
}

// Names the password attempt to cancel, which can't be left empty as it can in AuthCancel.
struct AuthPasswordCancel {
  static constexpr protocol::CommandKind wire{
      .name = "auth_password_cancel", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  PasswordAttemptId attempt;
};

constexpr auto describe(json::tag<AuthPasswordCancel>) {
  return json::record<AuthPasswordCancel>("AuthPasswordCancel", json::strict,
                                          json::member("attempt", &AuthPasswordCancel::attempt));
}

struct AuthCancel {
  static constexpr protocol::CommandKind wire{
      .name = "auth_cancel", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  // The number AuthUrl gave out. A sender that has none yet leaves it empty; on the wire that is
  // null, and a missing member reads the same.
  std::optional<std::uint64_t> attempt{};
};

constexpr auto describe(json::tag<AuthCancel>) {
  return json::record<AuthCancel>("AuthCancel", json::strict,
                                  json::member("attempt", &AuthCancel::attempt, json::absent_as_null));
}

struct AuthLogout {
  static constexpr protocol::CommandKind wire{
      .name = "auth_logout", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
};

// A separate kind without members rather than a flag on AuthLogout, so the wire name alone tells
// the two apart.
struct AuthLogoutEverywhere {
  static constexpr protocol::CommandKind wire{
      .name = "auth_logout_everywhere", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
};

// Wraps an onboarding action with the player it is meant for. The response namespace has an
// Onboarding with the same wire name, so the name alone does not tell command from reply.
struct Onboarding {
  static constexpr protocol::CommandKind wire{
      .name = "onboarding", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  // A variant whose `kind` tag sits inside `action`, not next to `player_id`, as in
  // {"player_id":"p","action":{"kind":"read"}}.
  onboarding::Action action;
};

constexpr auto describe(json::tag<Onboarding>) {
  return json::record<Onboarding>("Onboarding", json::strict,
                                  json::member("player_id", &Onboarding::player_id),
                                  json::member("action", &Onboarding::action));
}

struct Settings {
  static constexpr protocol::CommandKind wire{
      .name = "settings", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  settings::Action action;
};

constexpr auto describe(json::tag<Settings>) {
  return json::record<Settings>("Settings", json::strict, json::member("player_id", &Settings::player_id),
                                json::member("action", &Settings::action));
}

struct Referrals {
  static constexpr protocol::CommandKind wire{
      .name = "referrals", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  referrals::Action action;
};

constexpr auto describe(json::tag<Referrals>) {
  return json::record<Referrals>("Referrals", json::strict, json::member("player_id", &Referrals::player_id),
                                 json::member("action", &Referrals::action));
}

struct Passport {
  static constexpr protocol::CommandKind wire{
      .name = "passport", .body_cap = 4'096, .deadline = std::chrono::seconds{60}};
  std::string player_id;
  // The next_cursor of the passport::Page before, handed back as received; a request for the first
  // page has none to send.
  std::optional<std::string> cursor{};
};

constexpr auto describe(json::tag<Passport>) {
  return json::record<Passport>("Passport", json::strict, json::member("player_id", &Passport::player_id),
                                json::member("cursor", &Passport::cursor, json::absent_as_null));
}

// Its members are the two of passport::Artwork, flattened into the command and passed on
// unchanged. Unlike Passport, it names no player.
struct PassportArtwork {
  static constexpr protocol::CommandKind wire{
      .name = "passport_artwork", .body_cap = 4'096, .deadline = std::chrono::seconds{12}};
  std::string url;
  std::string digest;
};

constexpr auto describe(json::tag<PassportArtwork>) {
  return json::record<PassportArtwork>("PassportArtwork", json::strict,
                                       json::member("url", &PassportArtwork::url),
                                       json::member("digest", &PassportArtwork::digest));
}

}  // namespace command

namespace response {

struct Onboarding {
  static constexpr protocol::ReplyKind wire{.name = "onboarding"};
  std::uint32_t version = 0;
  // The member may share its namespace's name because lookup before `::` skips data members.
  onboarding::Snapshot onboarding;
};

constexpr auto describe(json::tag<Onboarding>) {
  return json::record<Onboarding>("Onboarding", json::strict, json::member("version", &Onboarding::version),
                                  json::member("onboarding", &Onboarding::onboarding));
}

using OnboardingRejected =
    protocol::ProblemReply<"onboarding_rejected", "OnboardingRejected", onboarding::Problem>;

struct Account {
  static constexpr protocol::ReplyKind wire{.name = "account"};
  std::uint32_t version = 0;
  // The qualifier is needed: inside this struct plain Account means the reply itself.
  auth::Account account;
};

constexpr auto describe(json::tag<Account>) {
  return json::record<Account>("Account", json::strict, json::member("version", &Account::version),
                               json::member("account", &Account::account));
}

struct AuthUrl {
  static constexpr protocol::ReplyKind wire{.name = "auth_url"};
  std::uint32_t version = 0;
  // Keep this number with the url: AuthCancel takes it to name the attempt.
  std::uint64_t attempt = 0;
  std::string url;
};

constexpr auto describe(json::tag<AuthUrl>) {
  return json::record<AuthUrl>("AuthUrl", json::strict, json::member("version", &AuthUrl::version),
                               json::member("attempt", &AuthUrl::attempt),
                               json::member("url", &AuthUrl::url));
}

struct AuthPasswordReady {
  static constexpr protocol::ReplyKind wire{.name = "auth_password_ready"};
  std::uint32_t version = 0;
  // Needed for each password command that follows: sign-in, sign-up, reset and cancel.
  PasswordAttemptId attempt;
};

constexpr auto describe(json::tag<AuthPasswordReady>) {
  return json::record<AuthPasswordReady>("AuthPasswordReady", json::strict,
                                         json::member("version", &AuthPasswordReady::version),
                                         json::member("attempt", &AuthPasswordReady::attempt));
}

using AuthRejected = protocol::ProblemReply<"auth_rejected", "AuthRejected", Problem>;

struct AuthSignUp {
  static constexpr protocol::ReplyKind wire{.name = "auth_sign_up"};
  std::uint32_t version = 0;
  SignUp outcome = SignUp::confirm_email;
};

constexpr auto describe(json::tag<AuthSignUp>) {
  return json::record<AuthSignUp>("AuthSignUp", json::strict, json::member("version", &AuthSignUp::version),
                                  json::member("outcome", &AuthSignUp::outcome));
}

// Has no member beyond the version, so it does not say which address or attempt it answers.
struct AuthResetSent {
  static constexpr protocol::ReplyKind wire{.name = "auth_reset_sent"};
  std::uint32_t version = 0;
};

constexpr auto describe(json::tag<AuthResetSent>) {
  return json::record<AuthResetSent>("AuthResetSent", json::strict,
                                     json::member("version", &AuthResetSent::version));
}

struct Settings {
  static constexpr protocol::ReplyKind wire{.name = "settings"};
  std::uint32_t version = 0;
  settings::Reply reply;
};

constexpr auto describe(json::tag<Settings>) {
  return json::record<Settings>("Settings", json::strict, json::member("version", &Settings::version),
                                json::member("reply", &Settings::reply));
}

using SettingsRejected = protocol::ProblemReply<"settings_rejected", "SettingsRejected", settings::Problem>;

struct Referrals {
  static constexpr protocol::ReplyKind wire{.name = "referrals"};
  std::uint32_t version = 0;
  referrals::Snapshot referrals;
};

constexpr auto describe(json::tag<Referrals>) {
  return json::record<Referrals>("Referrals", json::strict, json::member("version", &Referrals::version),
                                 json::member("referrals", &Referrals::referrals));
}

using ReferralsRejected =
    protocol::ProblemReply<"referrals_rejected", "ReferralsRejected", referrals::Problem>;

struct Passport {
  static constexpr protocol::ReplyKind wire{.name = "passport"};
  std::uint32_t version = 0;
  // The page repeats player_id, so a receiver can check that it belongs to the player it asked for
  // before showing it. A next_cursor in it is the cursor for the next Passport command.
  passport::Page passport;
};

constexpr auto describe(json::tag<Passport>) {
  return json::record<Passport>("Passport", json::strict, json::member("version", &Passport::version),
                                json::member("passport", &Passport::passport));
}

using PassportRejected = protocol::ProblemReply<"passport_rejected", "PassportRejected", passport::Problem>;

}  // namespace response

}  // namespace orlume::auth
