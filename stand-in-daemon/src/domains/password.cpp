// Password sign-in, sign-up and reset as the demo platform plays them. Each operation needs an
// attempt handed out by `auth_password_begin`, used once; `auth_password_cancel` ends one. The demo
// player signs in with DEMO_EMAIL and DEMO_PASSWORD. An e-mail address "problem+CODE@..." makes
// the operation fail with that auth problem code, so every code is reachable from a test or the demo.

#include <cstdint>
#include <string>

#include "account.hpp"
#include "domains.hpp"
#include "orlume/auth/protocol.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace command = protocol::command;

constexpr std::string_view DEMO_EMAIL = "demo@orlume.test";
constexpr std::string_view DEMO_PASSWORD = "orlume-demo";
constexpr std::string_view PROBLEM_PREFIX = "problem+";
constexpr std::size_t SHORTEST_PASSWORD = 8;
std::string attempt_key(const auth::PasswordAttemptId& attempt) {
  return "attempt " + attempt.text();
}

// The n-th attempt handed out: ids count up, so tests and the demo can name them.
auth::PasswordAttemptId attempt_number(std::uint64_t n) {
  std::string digits = std::to_string(n);
  digits.insert(0, 12 - std::min<std::size_t>(12, digits.size()), '0');
  return *auth::PasswordAttemptId::parse("5eed0000-0000-4000-8000-" + digits);
}

// An attempt is open while kept as its `auth_password_ready`; used or cancelled, as a rejection.
bool take_attempt(Visit& visit, const auth::PasswordAttemptId& attempt) {
  const protocol::Response* kept = visit.kept(attempt_key(attempt));
  if (kept == nullptr || !std::holds_alternative<protocol::response::AuthPasswordReady>(*kept)) return false;
  visit.keep(attempt_key(attempt), auth_rejected(auth::Problem::cancelled));
  return true;
}

// The code an address "problem+CODE@..." asks for.
std::optional<auth::Problem> asked_problem(std::string_view email) {
  if (!email.starts_with(PROBLEM_PREFIX)) return std::nullopt;
  email.remove_prefix(PROBLEM_PREFIX.size());
  const auto code = email.substr(0, email.find('@'));
  auto problem = json::read<auth::Problem>(json::Value::string(std::string(code)));
  if (!problem) return std::nullopt;
  return *problem;
}

bool looks_like_email(std::string_view email) {
  const auto at = email.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < email.size();
}

// What every operation checks first: its attempt, then the problem its address asks for.
std::optional<protocol::Response> refusal(Visit& visit, const auth::PasswordAttemptId& attempt,
                                          std::string_view email) {
  if (!take_attempt(visit, attempt)) return auth_rejected(auth::Problem::cancelled);
  if (auto problem = asked_problem(email)) return auth_rejected(*problem);
  if (!looks_like_email(email)) return auth_rejected(auth::Problem::invalid_email);
  return std::nullopt;
}

Reply begin(Visit& visit) {
  std::uint64_t n = 1;
  while (visit.kept(attempt_key(attempt_number(n))) != nullptr) ++n;
  const protocol::Response ready =
      protocol::response::AuthPasswordReady{protocol::VERSION, attempt_number(n)};
  visit.keep(attempt_key(attempt_number(n)), ready);
  return answer(ready);
}

Reply sign_in(const command::AuthPassword& asked, Visit& visit) {
  if (auto refused = refusal(visit, asked.attempt, asked.email)) return answer(std::move(*refused));
  remember_player(visit);
  const auth::Player* player = last_player(visit);
  if (asked.email != DEMO_EMAIL || asked.password.text.view() != DEMO_PASSWORD || player == nullptr)
    return answer(auth_rejected(auth::Problem::invalid_credentials));
  auth::Account signed_in = next_of(account_of(visit.state()), auth::Status::signed_in);
  signed_in.player = *player;
  const protocol::Response next = account_reply(std::move(signed_in));
  visit.change(next);
  return answer(next);
}

Reply sign_up(const command::AuthSignUp& asked, Visit& visit) {
  if (auto refused = refusal(visit, asked.attempt, asked.email)) return answer(std::move(*refused));
  if (asked.email == DEMO_EMAIL) return answer(auth_rejected(auth::Problem::email_taken));
  if (asked.password.text.size() < SHORTEST_PASSWORD)
    return answer(auth_rejected(auth::Problem::weak_password));
  return answer(protocol::response::AuthSignUp{protocol::VERSION, auth::SignUp::confirm_email});
}

Reply reset(const command::AuthResetPassword& asked, Visit& visit) {
  if (auto refused = refusal(visit, asked.attempt, asked.email)) return answer(std::move(*refused));
  return answer(protocol::response::AuthResetSent{protocol::VERSION});
}

// Ends the attempt, known or not, used or not; the account is unchanged.
Reply cancel(const command::AuthPasswordCancel& asked, Visit& visit) {
  (void)take_attempt(visit, asked.attempt);
  return answer_state(visit);
}

}  // namespace

std::span<const Row> password_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::AuthPasswordBegin, &begin>(ACCOUNT_DATA),
      row<protocol::Command::AuthPassword, &sign_in>(ACCOUNT_DATA),
      row<protocol::Command::AuthSignUp, &sign_up>(ACCOUNT_DATA),
      row<protocol::Command::AuthResetPassword, &reset>(ACCOUNT_DATA),
      row<protocol::Command::AuthPasswordCancel, &cancel>(ACCOUNT_DATA),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
