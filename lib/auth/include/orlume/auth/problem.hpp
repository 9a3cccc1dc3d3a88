/*
 * Gives account and sign-in failures one enum and a fixed text code for each. Account snapshots
 * carry it as an optional member and the auth_rejected reply is built on it, both using the
 * describe overload below.
 */
#pragma once
// Why a sign-in or an account operation did not go as asked. The page receives the bare code and
// words it itself.

#include "orlume/core/json/describe.hpp"

namespace orlume::auth {

// Add a new value to describe as well, since the codes on the wire come from there. Values and
// texts are paired one by one, so their order here does not affect what is sent. The onboarding
// and passport namespaces have their own Problem enums, so a code added here does not reach them.
enum class Problem {
  unavailable,
  invalid_response,
  session_expired,
  secure_storage,
  keychain_locked,
  cancelled,
  timed_out,
  identity_changed,
  busy,
  remote_sign_out,
  remote_sign_out_everywhere,
  account_closed,
  account_deleted,
  invalid_credentials,
  email_not_confirmed,
  weak_password,
  invalid_email,
  rate_limited,
  email_taken,
  captcha_failed,
  email_sign_up_unavailable,
  service_error,
  app_update_required
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  // Every enumerator is listed, and each text equals its spelling: email_taken is sent as
  // "email_taken".
  return json::enumeration<Problem>(
      "auth::Problem", json::lenient, json::named(unavailable, "unavailable"),
      json::named(invalid_response, "invalid_response"), json::named(session_expired, "session_expired"),
      json::named(secure_storage, "secure_storage"), json::named(keychain_locked, "keychain_locked"),
      json::named(cancelled, "cancelled"), json::named(timed_out, "timed_out"),
      json::named(identity_changed, "identity_changed"), json::named(busy, "busy"),
      json::named(remote_sign_out, "remote_sign_out"),
      json::named(remote_sign_out_everywhere, "remote_sign_out_everywhere"),
      json::named(account_closed, "account_closed"), json::named(account_deleted, "account_deleted"),
      json::named(invalid_credentials, "invalid_credentials"),
      json::named(email_not_confirmed, "email_not_confirmed"), json::named(weak_password, "weak_password"),
      json::named(invalid_email, "invalid_email"), json::named(rate_limited, "rate_limited"),
      json::named(email_taken, "email_taken"), json::named(captcha_failed, "captcha_failed"),
      json::named(email_sign_up_unavailable, "email_sign_up_unavailable"),
      json::named(service_error, "service_error"), json::named(app_update_required, "app_update_required"));
}

}  // namespace orlume::auth
