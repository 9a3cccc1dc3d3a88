// A provider sign-in ends here once the authorization address is in the player's browser; the
// player finishes it there and the daemon pushes the account as it changes.

#include <string_view>

#include "account_command.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/native/auth/commands.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::auth {

namespace {

using orlume::auth::Problem;
using orlume::auth::SignInProvider;

constexpr std::string_view kCouldNotStart = "Could not start sign-in. Please try again.";
constexpr std::string_view kBusy = "An account operation is already in progress.";

constexpr daemon::Family<protocol::response::AuthUrl, protocol::response::AuthRejected> AUTH_BEGIN{
    .otherwise = kCouldNotStart};

std::string_view method_of(SignInProvider provider) {
  return provider == SignInProvider::apple ? "apple" : "google";
}

// Only an address on the production authorization page is handed to the browser, through the
// framework's opener (the system's handler for the scheme, never a shell).
bool open_authorization(const platform::App& app, const std::string& url) {
  const environment::Environment production(environment::Environment::Production);
  if (!production.accepts_authorization_url(url)) return false;
  return app.opener().open_url(url).has_value();
}

// The daemon's answer to a sign-in that did not start, as the page receives it.
Result<void, PageError> not_started(const PageError& why) {
  const auto code = json::read<Problem>(json::Value::string(why.text()));
  if (code && *code == Problem::cancelled) return {};
  if (code && *code == Problem::busy) return fail(PageError(kBusy));
  return fail(PageError(kCouldNotStart));
}

}  // namespace

async::awaitable<Result<void, PageError>> desktop_sign_in(platform::App app, SignInProvider provider) {
  if (auto* check = app.state<challenge::Challenge>()) check->provider_started();
  // Without a control directory nothing is sent and no sign-in method is remembered.
  if (!endpoint::default_directory()) co_return fail(PageError(daemon::NO_DIRECTORY));
  analytics::with(app, [&](orlume::analytics::Analytics& state) {
    state.remember_sign_in(std::string(method_of(provider)), false);
  });
  auto asking = daemon::request(AUTH_BEGIN, protocol::command::AuthBegin{.provider = provider});
  auto begun = co_await std::move(asking);
  if (!begun) co_return not_started(begun.error());
  if (open_authorization(app, begun->url)) co_return Result<void, PageError>{};
  // The daemon drops the attempt the browser never saw; its answer changes nothing here.
  auto cancelling = account_command(protocol::command::AuthCancel{.attempt = begun->attempt});
  (void)co_await std::move(cancelling);
  co_return fail(PageError(kCouldNotStart));
}

async::awaitable<Result<void, PageError>> desktop_cancel_sign_in(platform::App app) {
  auto* check = app.state<challenge::Challenge>();
  const auto ended = check != nullptr ? check->cancel(app) : challenge::CancelOutcome{};
  // The daemon has not named the password attempt yet: the waiting command has been answered.
  if (ended.password && !ended.attempt) co_return Result<void, PageError>{};
  // A provider sign-in is known to the daemon without its attempt number.
  protocol::Command cancel =
      ended.password ? protocol::Command(protocol::command::AuthPasswordCancel{.attempt = *ended.attempt})
                     : protocol::Command(protocol::command::AuthCancel{.attempt = std::nullopt});
  auto asking = account_command(std::move(cancel));
  co_return co_await std::move(asking);
}

}  // namespace orlume::native::auth
