// Password sign-in, sign-up and reset: each proves a person asked through the security check and
// answers the page with the daemon's reply or the bare problem code.

#include "challenge/password_flow.hpp"
#include "orlume/native/auth/commands.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::auth {

namespace {

using challenge::Operation;
using orlume::auth::Problem;
namespace response = protocol::response;

PageError page_error(Problem problem) {
  auto code = json::to_value(problem);
  return PageError(std::string(code.as_string()));
}

template <typename Accepted>
Result<Accepted, PageError> accepted(Result<protocol::Response, Problem> reply) {
  if (!reply) return fail(page_error(reply.error()));
  auto* wanted = std::get_if<Accepted>(&*reply);
  if (wanted == nullptr) return fail(page_error(Problem::invalid_response));
  return std::move(*wanted);
}

}  // namespace

async::awaitable<Result<void, PageError>> desktop_password_sign_in(platform::App app, std::string email,
                                                                   orlume::auth::Password password) {
  // Remembered only once the check is this call's: a call refused as busy must not make a provider
  // sign-in that completes meanwhile count as a password one.
  auto remember = [app] {
    analytics::with(app,
                    [](orlume::analytics::Analytics& state) { state.remember_sign_in("password", false); });
  };
  // Each awaited task is made first: GCC 12 destroys temporaries of a co_await expression twice.
  Operation operation{
      .kind = Operation::Kind::sign_in, .email = std::move(email), .password = std::move(password)};
  auto flowing = challenge::password_flow(app, std::move(operation), remember);
  auto reply = co_await std::move(flowing);
  auto account = accepted<response::Account>(std::move(reply));
  if (!account) co_return fail(std::move(account).error());
  co_return Result<void, PageError>{};
}

async::awaitable<Result<orlume::auth::SignUp, PageError>> desktop_sign_up(platform::App app,
                                                                          std::string email,
                                                                          orlume::auth::Password password) {
  Operation operation{
      .kind = Operation::Kind::sign_up, .email = std::move(email), .password = std::move(password)};
  auto flowing = challenge::password_flow(app, std::move(operation), nullptr);
  auto reply = co_await std::move(flowing);
  auto signed_up = accepted<response::AuthSignUp>(std::move(reply));
  if (!signed_up) co_return fail(std::move(signed_up).error());
  analytics::with(app, [](orlume::analytics::Analytics& state) { state.remember_sign_in("password", true); });
  co_return signed_up->outcome;
}

async::awaitable<Result<void, PageError>> desktop_reset_password(platform::App app, std::string email) {
  Operation operation{.kind = Operation::Kind::reset, .email = std::move(email)};
  auto flowing = challenge::password_flow(app, std::move(operation), nullptr);
  auto reply = co_await std::move(flowing);
  auto sent = accepted<response::AuthResetSent>(std::move(reply));
  if (!sent) co_return fail(std::move(sent).error());
  co_return Result<void, PageError>{};
}

}  // namespace orlume::native::auth
