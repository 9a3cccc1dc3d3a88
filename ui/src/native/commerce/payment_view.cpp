// The payment web view: a child web view of the main window over the panel the main page draws for
// it, with private website data and no bridge. Its hooks run on the main thread and read only what
// they captured; whatever needs the session runs as a task that takes the session lock and checks
// that the session it names is still the current one.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "orlume/core/url.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/native/links/website_commands.hpp"

namespace orlume::native::checkout {

namespace {

constexpr std::string_view MAIN_WINDOW = "main";
constexpr std::string_view PAYMENT_CLOSED = "Payment closed";

const environment::Environment PRODUCTION{environment::Environment::Production};

// Only the presence of a pair named "purchase" counts, its value is not read; an address without a
// query is parsed as an empty one and has no such pair.
bool has_purchase_pair(const url::Url& url) {
  const auto pairs = url::form_urlencoded_parse(url.query().value_or(""));
  return std::ranges::any_of(pairs, [](const auto& pair) { return pair.name == "purchase"; });
}

// The outcome when `url` is the target's payment-return address.
std::optional<std::string> return_outcome(const ReturnTarget& target, const url::Url& url) {
  if (const auto* game = std::get_if<GamePurchase>(&target)) {
    // Both ids go into the check, so the return address of another game or another purchase does
    // not end this session.
    if (!PRODUCTION.is_game_payment_return(url, game->game_id, game->purchase_id)) return std::nullopt;
    return has_purchase_pair(url) ? "completed" : "cancelled";
  }
  if (!PRODUCTION.is_payment_return(url)) return std::nullopt;
  // Targets other than a game purchase get here, and the end of the path decides: a return path
  // ending in "/success" is "completed", any other return path is "cancelled".
  return url.pathname().ends_with("/success") ? "completed" : "cancelled";
}

// The view's hooks live in the backend the application owns, so they hold the application weakly:
// a strong handle there would keep it alive for ever.
struct Hooks {
  std::weak_ptr<platform::detail::AppCore> app;
  // Shared with the session, so hooks already handed to a view see it change without taking the
  // session lock.
  std::shared_ptr<std::atomic<bool>> active;
  std::uint64_t id = 0;
};

// Answers at once from the captured target and leaves closing the session to a spawned task,
// because that needs the session lock. Once the application is gone or the flag is down,
// navigation is refused and no task starts.
bool on_navigation(const Hooks& hooks, const ReturnTarget& target, std::string_view url) {
  auto core = hooks.app.lock();
  if (!core || !hooks.active->load()) return false;
  const platform::App app(std::move(core));
  const NavigationDecision decision = decide_navigation(target, url);
  if (decision.outcome) {
    if (auto* state = of(app); state != nullptr)
      (void)spawn_on_runtime(app, state->end(app, hooks.id, decision.outcome), "payment return");
  }
  return decision.allowed;
}

void on_new_window(const Hooks& hooks) {
  auto core = hooks.app.lock();
  if (!core || !hooks.active->load()) return;
  const platform::App app(std::move(core));
  if (auto* state = of(app); state != nullptr)
    (void)spawn_on_runtime(app, state->require_browser(app, hooks.id), "payment browser required");
}

platform::WebViewSpec payment_view(const Hooks& hooks, const ReturnTarget& target, std::string url,
                                   const platform::Rect& frame) {
  return platform::WebViewSpec{
      .label = std::string(VIEW_LABEL),
      .window_label = std::string(MAIN_WINDOW),
      .url = std::move(url),
      .x = frame.x,
      .y = frame.y,
      .width = frame.width,
      .height = frame.height,
      .navigation_allowed = [hooks, target](std::string_view to) { return on_navigation(hooks, target, to); },
      .isolation = platform::Isolation::per_view,
      .new_window_requested = [hooks] { on_new_window(hooks); },
  };
}

bool view_exists(const platform::App& app) {
  const auto labels = app.webview_labels();
  return std::ranges::find(labels, VIEW_LABEL) != labels.end();
}

}  // namespace

NavigationDecision decide_navigation(const ReturnTarget& target, std::string_view text) {
  const auto parsed = url::Url::parse(text);
  if (!parsed) return {};
  // Tested before the general payment rule, so a return address yields its outcome and is never
  // loaded in the view, whatever that rule would say of it.
  if (auto outcome = return_outcome(target, *parsed)) return NavigationDecision{false, std::move(outcome)};
  return NavigationDecision{environment::payment_navigation(*parsed)};
}

// The content size is divided by the scale first, so the frame is in logical units. With 1600 by
// 1200 at scale 2 that gives 800 by 600: f is min(736, 720) = 720, x is 41, y is 88, the width 718
// and the height 479. A very small window still gets a width and height of 1.
platform::Rect bounds_of(platform::ContentSize content) {
  const double w = content.width / content.scale;
  const double h = content.height / content.scale;
  const double f = std::min(w - 64, 720.0);
  return platform::Rect{
      .x = static_cast<int>(std::lround((w - f) / 2 + 1)),
      .y = 88,
      .width = static_cast<int>(std::lround(std::max(f - 2, 1.0))),
      .height = static_cast<int>(std::lround(std::max(h - 121, 1.0))),
  };
}

Result<platform::Rect, std::string> bounds(const platform::Window& window) {
  const auto content = window.content_size();
  // Written as a negated comparison so that a zero, a negative and a NaN scale are all turned away
  // before bounds_of divides by it.
  if (!content || !(content->scale > 0)) return fail(std::string("Window unavailable"));
  return bounds_of(*content);
}

void resize(const platform::App& app, const platform::Window& window) {
  if (!view_exists(app)) return;
  if (const auto frame = bounds(window)) (void)app.place_webview(VIEW_LABEL, *frame);
}

async::awaitable<Result<void, std::string>> Checkout::mount(platform::App app, std::uint64_t id) {
  auto guard = co_await lock_.lock();
  if (!current_ || current_->id != id) co_return fail(std::string(PAYMENT_CLOSED));
  // An existing view counts as mounted, so asking twice for the same session does not create a
  // second view under the same label.
  if (view_exists(app)) co_return Result<void, std::string>{};
  const auto window = app.window(MAIN_WINDOW);
  if (!window) co_return fail(std::string("Window closed"));
  if (!url::Url::parse(current_->checkout_url)) co_return fail(std::string("Invalid payment"));
  const Hooks hooks{app.core(), current_->active, current_->id};
  const auto frame = bounds(*window);
  if (!frame) co_return fail(frame.error());
  if (!app.create_webview(payment_view(hooks, current_->target, current_->checkout_url, *frame)))
    co_return fail(std::string("Could not open secure payment"));
  co_return Result<void, std::string>{};
}

async::awaitable<Result<void, std::string>> Checkout::open_in_browser(platform::App app, std::uint64_t id) {
  auto guard = co_await lock_.lock();
  if (!current_ || current_->id != id) co_return fail(std::string(PAYMENT_CLOSED));
  // The view is removed only after the opener reports success; on a failure the session and its
  // view stay as they were.
  if (!app.opener().open_url(current_->checkout_url)) co_return fail(std::string(NO_BROWSER));
  remove(app);
  co_return Result<void, std::string>{};
}

async::awaitable<void> Checkout::require_browser(platform::App app, std::uint64_t id) {
  auto guard = co_await lock_.lock();
  if (!current_ || current_->id != id) co_return;
  // Set before the announcement, so that current_->view() is built from a session that already has
  // it. The web view is hidden here, not removed.
  current_->browser_required = true;
  if (view_exists(app)) (void)app.hide_webview(VIEW_LABEL);
  (void)announce(app, current_->view());
}

}  // namespace orlume::native::checkout
