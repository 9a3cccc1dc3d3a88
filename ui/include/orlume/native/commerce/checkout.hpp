#pragma once
// The one payment session of the embedded payment view: which hosted checkout page is shown, for
// which player, account revision and order, and how it ends. Every change is announced to the main
// page as "desktop-checkout" with the session's View or null.
//
// Two counters settle the races. The generation is bumped whenever what was known of the account
// stops being valid (sign-out, a new or lost daemon connection, an update install, an account
// change): a money command reads it before it asks the daemon, and `open` refuses once it moved.
// The session id names one session, so an old view or page state cannot end a newer session.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orlume/auth/account.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/async/mutex.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::checkout {

// The child web view that shows the hosted checkout page.
inline constexpr std::string_view VIEW_LABEL = "sparks-checkout";

// What a session returns to when the payment ends; its order id is the purchase or order id.
struct GamePurchase {
  std::string game_id;
  std::string purchase_id;
};
struct SparksOrder {
  std::string order_id;
};
using ReturnTarget = std::variant<GamePurchase, SparksOrder>;

// What the page sees of a session: never its address or its target.
struct View {
  std::uint64_t id = 0;
  std::string player_id;
  std::uint64_t account_revision = 0;
  std::string order_id;
  bool browser_required = false;
};

constexpr auto describe(json::tag<View>) {
  return json::record<View>(
      "View", json::strict, json::member("id", &View::id), json::member("playerId", &View::player_id),
      json::member("accountRevision", &View::account_revision), json::member("orderId", &View::order_id),
      json::member("browserRequired", &View::browser_required));
}

// Every change of the session: its view, or null once there is none.
inline constexpr Event<std::optional<View>> EVENT{"desktop-checkout"};

struct Session {
  std::string player_id;
  std::string order_id;
  std::uint64_t id = 0;
  std::uint64_t account_revision = 0;
  bool browser_required = false;
  std::string checkout_url;
  ReturnTarget target;
  // Cleared when the session is removed; the web view's hooks hold a second reference.
  std::shared_ptr<std::atomic<bool>> active;

  [[nodiscard]] View view() const;
};

class Checkout {
 public:
  [[nodiscard]] std::uint64_t generation() const { return generation_.load(); }

  // Opens a new session in place of any earlier one; false when the address is refused, the
  // generation moved since the caller read it, or the event could not be sent (the session is then
  // removed again, so none lives on that no page shows).
  async::awaitable<bool> open(platform::App app, std::string url, std::string player_id,
                              std::uint64_t account_revision, ReturnTarget target, std::uint64_t generation);
  // Ends the current session with `outcome` when it belongs to that player and order.
  async::awaitable<void> finish(platform::App app, std::string player_id, std::string order_id,
                                std::string outcome);
  // Ends the current session, or only the one with that id; records the outcome when one is given.
  async::awaitable<void> end(platform::App app, std::optional<std::uint64_t> id,
                             std::optional<std::string> outcome);
  async::awaitable<void> close(platform::App app, std::optional<std::uint64_t> id);
  // Bumps the generation, then closes any session without an outcome.
  async::awaitable<void> invalidate(platform::App app);
  // An account state from the daemon: bumps the generation, and removes the session when the account
  // is no longer the signed-in player who started it at the revision it started with.
  async::awaitable<void> account_changed(platform::App app, orlume::auth::Account account);
  async::awaitable<std::optional<View>> view();
  // The lock every change of the session takes: a test holds it as a command would, to see who
  // waits for the session and what goes on meanwhile.
  [[nodiscard]] async::AsyncMutex& session_lock() { return lock_; }

  // --- the payment web view (payment_view.cpp) ---
  // Places the current session's web view over the main page; the page names the session by id.
  async::awaitable<Result<void, std::string>> mount(platform::App app, std::uint64_t id);
  // Hands the session's page to the system browser and removes the session.
  async::awaitable<Result<void, std::string>> open_in_browser(platform::App app, std::uint64_t id);
  // The hosted page asked for a new window: the view hides and the page learns a browser is needed.
  async::awaitable<void> require_browser(platform::App app, std::uint64_t id);

 private:
  // With the lock held: takes the session out, clears its flag, closes its web view, announces null.
  void remove(const platform::App& app);

  std::atomic<std::uint64_t> generation_{0};
  std::atomic<std::uint64_t> sessions_{0};
  async::AsyncMutex lock_;
  std::optional<Session> current_;
};

// Sends "desktop-checkout" with the view, or null, to the main page; whether it was sent.
bool announce(const platform::App& app, const std::optional<View>& view);

// The frame of the payment web view inside `window`, in logical points; "Window unavailable" when
// the window's size or scale cannot be read.
[[nodiscard]] Result<platform::Rect, std::string> bounds(const platform::Window& window);
[[nodiscard]] platform::Rect bounds_of(platform::ContentSize content);
// Moves the payment web view to the window's new frame, when it exists.
void resize(const platform::App& app, const platform::Window& window);

// What the payment view does with one navigation of the hosted page: load it, refuse it, or end
// the session with an outcome at a return address (which is never loaded either).
struct NavigationDecision {
  bool allowed = false;
  std::optional<std::string> outcome{};
  bool operator==(const NavigationDecision&) const = default;
};
[[nodiscard]] NavigationDecision decide_navigation(const ReturnTarget& target, std::string_view url);

// The application's payment session state, or nullptr when the wiring registered none.
[[nodiscard]] Checkout* of(const platform::App& app);

}  // namespace orlume::native::checkout
