/*
 * Keeps at most one payment session and tells the main page when one begins or ends. Opening
 * replaces the session that stands; the ways of ending it meet in remove, which marks it inactive,
 * closes the payment view and announces that there is none. The coroutines here touch the session
 * under lock_, while generation_ is an atomic count outside it. A caller reads that count before
 * asking the daemon for a payment, and open refuses the payment if an invalidate or an account
 * change has raised it since.
 */
#include "orlume/native/commerce/checkout.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "orlume/analytics/analytics.hpp"
#include "orlume/commerce/checkout_url.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::checkout {

namespace {

constexpr std::string_view MAIN = "main";

// The game id goes to analytics only in the catalogue's id form.
bool analytics_game_id(std::string_view id) {
  // game_abc12 passes; game_ alone, game_a-b, or more than 64 characters after the prefix do not,
  // and the event is then recorded without a game_id.
  constexpr std::string_view PREFIX = "game_";
  if (!id.starts_with(PREFIX)) return false;
  const std::string_view rest = id.substr(PREFIX.size());
  return !rest.empty() && rest.size() <= 64 &&
         std::ranges::all_of(rest, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// "checkout_opened" without an outcome, "checkout_closed" with one.
void record(const platform::App& app, const ReturnTarget& target, std::optional<std::string_view> outcome) {
  orlume::analytics::Properties properties;
  const auto* game = std::get_if<GamePurchase>(&target);
  properties.emplace("item", json::Value::string(game != nullptr ? "game" : "sparks"));
  if (game != nullptr && analytics_game_id(game->game_id))
    properties.emplace("game_id", json::Value::string(game->game_id));
  if (outcome) properties.emplace("outcome", json::Value::string(std::string(*outcome)));
  const std::string_view event = outcome ? "checkout_closed" : "checkout_opened";
  analytics::with(app, [&](orlume::analytics::Analytics& state) { (void)state.record(event, properties); });
}

std::string order_of(const ReturnTarget& target) {
  if (const auto* game = std::get_if<GamePurchase>(&target)) return game->purchase_id;
  // SparksOrder is taken to be the only other kind of target; std::get throws if the variant holds
  // anything else.
  return std::get<SparksOrder>(target).order_id;
}

}  // namespace

bool announce(const platform::App& app, const std::optional<View>& view) {
  return emit(app, MAIN, EVENT, view);
}

View Session::view() const {
  return View{id, player_id, account_revision, order_id, browser_required};
}

async::awaitable<bool> Checkout::open(platform::App app, std::string url, std::string player_id,
                                      std::uint64_t account_revision, ReturnTarget target,
                                      std::uint64_t generation) {
  if (!sparks_purchase::valid_stripe_checkout_url(url)) co_return false;
  auto guard = co_await lock_.lock();
  // Checked once the lock is held, because the count may rise during the wait. If the caller read
  // 4 and it is now 5, the address is dropped and the standing session is left alone.
  if (generation_.load() != generation) co_return false;
  remove(app);
  // Each session gets a higher id than the one before, so a late request naming session 3 cannot
  // end session 4.
  const std::uint64_t id = sessions_.fetch_add(1) + 1;
  record(app, target, std::nullopt);
  // Must be read before target is moved into the session below.
  std::string order_id = order_of(target);
  current_ = Session{.player_id = std::move(player_id),
                     .order_id = std::move(order_id),
                     .id = id,
                     .account_revision = account_revision,
                     .checkout_url = std::move(url),
                     .target = std::move(target),
                     .active = std::make_shared<std::atomic<bool>>(true)};
  // A session the main page could not be told about is withdrawn at once, and the caller sees
  // false.
  if (announce(app, current_->view())) co_return true;
  remove(app);
  co_return false;
}

async::awaitable<void> Checkout::finish(platform::App app, std::string player_id, std::string order_id,
                                        std::string outcome) {
  auto guard = co_await lock_.lock();
  // Player and order must both match, so a late settlement of an earlier order cannot close the
  // payment now standing.
  if (!current_ || current_->player_id != player_id || current_->order_id != order_id) co_return;
  record(app, current_->target, outcome);
  remove(app);
}

async::awaitable<void> Checkout::end(platform::App app, std::optional<std::uint64_t> id,
                                     std::optional<std::string> outcome) {
  auto guard = co_await lock_.lock();
  // An id limits the call to that session; without one, whichever session stands is ended. With no
  // outcome, it ends without a checkout_closed event.
  if (id && (!current_ || current_->id != *id)) co_return;
  if (current_ && outcome) record(app, current_->target, *outcome);
  remove(app);
}

async::awaitable<void> Checkout::close(platform::App app, std::optional<std::uint64_t> id) {
  auto ending = end(std::move(app), id, std::nullopt);
  co_await std::move(ending);
}

async::awaitable<void> Checkout::invalidate(platform::App app) {
  // Raised before waiting for the lock, so an open queued ahead of this close fails its check. One
  // already past the check finishes, and the close then removes its session.
  generation_.fetch_add(1);
  auto closing = close(std::move(app), std::nullopt);
  co_await std::move(closing);
}

async::awaitable<void> Checkout::account_changed(platform::App app, orlume::auth::Account account) {
  generation_.fetch_add(1);
  auto guard = co_await lock_.lock();
  if (!current_) co_return;
  // The session belongs to the account as it was when it began: a newer revision of the same player
  // ends it as another player would; an older one is a state from before it began.
  const auto player = orlume::auth::signed_in_player(account);
  // For a session begun at revision 7, the same player at 6 or 7 keeps it; revision 8, another
  // player or a signed-out account ends it.
  if (player && *player == current_->player_id && account.revision <= current_->account_revision) co_return;
  remove(app);
}

async::awaitable<std::optional<View>> Checkout::view() {
  auto guard = co_await lock_.lock();
  if (!current_) co_return std::nullopt;
  co_return current_->view();
}

void Checkout::remove(const platform::App& app) {
  if (!current_) return;
  // Moved out first, so current_ is already empty while the view closes and the page is told.
  std::optional<Session> session = std::exchange(current_, std::nullopt);
  // The flag is shared by pointer, so whoever holds a copy sees the end even after this Session is
  // destroyed.
  session->active->exchange(false);
  const auto webviews = app.webview_labels();
  // A session can end with no payment view present, so the label is looked up first; a close that
  // fails does not hold back the announcement.
  if (std::ranges::find(webviews, VIEW_LABEL) != webviews.end()) (void)app.close_webview(VIEW_LABEL);
  (void)announce(app, std::nullopt);
}

Checkout* of(const platform::App& app) {
  return app.state<Checkout>();
}

}  // namespace orlume::native::checkout
