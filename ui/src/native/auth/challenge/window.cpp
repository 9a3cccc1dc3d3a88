// The security-check window: opened as a child of "main" showing the website's page under the
// navigation rule, closed by label, and what its closing and a cancel mean for the pending request.

#include "orlume/client/request.hpp"
#include "orlume/core/url.hpp"
#include "orlume/demo_website.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/native/kit/spawn.hpp"

namespace orlume::native::auth::challenge {

namespace {

constexpr std::string_view kMainWindow = "main";

std::string label_of(std::string_view nonce) {
  return std::string(kLabelPrefix) + std::string(nonce);
}

async::awaitable<void> cancel_at_daemon(PasswordAttemptId attempt) {
  auto directory = endpoint::default_directory();
  if (!directory) co_return;
  // Whatever the daemon answers, nothing more is to be done here.
  auto asking = client::request(*directory, protocol::command::AuthPasswordCancel{.attempt = attempt});
  (void)co_await std::move(asking);
}

// Outcomes on the completion address are answered, and it never loads.
platform::NavigationFilter navigation_rule(Requests& requests, Site site, std::string start,
                                           std::string nonce) {
  return [&requests, site = std::move(site), start = std::move(start),
          nonce = std::move(nonce)](std::string_view target) {
    if (!requests.current(nonce)) return false;
    if (is_completion(start, target)) {
      if (auto outcome = completion(nonce, target)) requests.answer(nonce, std::move(*outcome));
      return false;
    }
    return allowed_navigation(site, start, target);
  };
}

}  // namespace

const Site& built_in_site() {
  static const Site site{
      .website_origin = demo_website::website() ? std::string(demo_website::website()->origin)
                                                : environment::built_in_settings().production.website_origin,
      .captcha_host = "challenges.cloudflare.com",
  };
  return site;
}

Result<void, Problem> Challenge::open(const platform::App& app, const std::string& nonce) {
  std::string start = start_address(site_, nonce);
  if (!url::Url::parse(start) || !app.window(kMainWindow)) return fail(Problem::unavailable);
  platform::WindowSpec spec{
      .label = label_of(nonce),
      .title = "Security check",
      .url = start,
      .width = 420,
      .height = 340,
      .resizable = false,
      .navigation_allowed = navigation_rule(requests_, site_, start, nonce),
      .parent = std::string(kMainWindow),
      // Nothing of the check outlives it, and nothing a web game stored for the site reaches it.
      .isolation = platform::Isolation::per_view,
  };
  if (!app.create_window(std::move(spec))) return fail(Problem::unavailable);
  return {};
}

CancelOutcome Challenge::cancel(const platform::App& app) {
  std::optional<std::string> taken;
  CancelOutcome outcome = requests_.cancel(taken);
  if (!outcome.password) return outcome;
  if (taken) close(app, *taken);
  if (outcome.attempt) cancel_helper(app, *outcome.attempt);
  return outcome;
}

bool window_event(const platform::App& app, std::string_view window, const platform::WindowEvent& event) {
  if (!window.starts_with(kLabelPrefix)) return false;
  const bool closing = std::holds_alternative<platform::window_event::CloseRequested>(event.kind) ||
                       std::holds_alternative<platform::window_event::Destroyed>(event.kind);
  auto* challenge = app.state<Challenge>();
  if (!closing || challenge == nullptr) return true;
  auto taken = challenge->requests().take_unclaimed(window.substr(kLabelPrefix.size()));
  if (!taken) return true;
  if (taken->sender) std::move(*taken->sender).send(fail(Problem::cancelled));
  if (taken->attempt) cancel_helper(app, *taken->attempt);
  return true;
}

void close(const platform::App& app, std::string_view nonce) {
  if (auto window = app.window(label_of(nonce))) (void)window->close();
}

void cancel_helper(const platform::App& app, const PasswordAttemptId& attempt) {
  (void)spawn_on_runtime(app, cancel_at_daemon(attempt), "auth_password_cancel");
}

}  // namespace orlume::native::auth::challenge
