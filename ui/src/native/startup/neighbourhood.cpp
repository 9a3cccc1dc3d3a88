/*
 * Passes account, library, checkout and social changes on to web games, checkout, purchases,
 * integration, prompts and analytics. It keeps no state of its own: web games, checkout and
 * purchases are looked up on every call, and a call for an absent one ends quietly. Checkout calls
 * and purchase updates are coroutines that finish only when the subsystem's own work has finished;
 * the other calls are plain forwards.
 */
#include "neighbourhood.hpp"

#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/native/library/integration.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/social/prompts.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/native/web_game/games.hpp"

namespace orlume::native {
namespace {

class Neighbourhood final : public Neighbours {
 public:
  void web_games_disconnect(const platform::App& app) override {
    // A missing Games object makes this and the two calls below do nothing.
    if (auto* games = app.state<web_game::Games>()) games->disconnect(app);
  }
  void web_games_observe(const platform::App& app, const platform::Channel& channel) override {
    if (auto* games = app.state<web_game::Games>()) games->observe(channel);
  }
  void web_games_account(const platform::App& app, const orlume::auth::Account& account) override {
    if (auto* games = app.state<web_game::Games>()) games->account(app, account);
  }

  // The application comes by value, so the coroutine frame holds its own handle while suspended; a
  // reference could outlive what it refers to.
  async::awaitable<void> checkout_invalidate(platform::App app) override {
    auto* checkout = checkout::of(app);
    // Returning here still completes the awaitable, so a caller waiting on it goes on as usual.
    if (checkout == nullptr) co_return;
    auto invalidating = checkout->invalidate(app);
    co_await std::move(invalidating);
  }
  async::awaitable<void> checkout_account(platform::App app, orlume::auth::Account account) override {
    auto* checkout = checkout::of(app);
    if (checkout == nullptr) co_return;
    // The account is a copy owned by this coroutine, so it can be moved on without touching the
    // caller's.
    auto removing = checkout->account_changed(app, std::move(account));
    co_await std::move(removing);
  }
  async::awaitable<void> checkout_close(platform::App app) override {
    auto* checkout = checkout::of(app);
    if (checkout == nullptr) co_return;
    auto closing = checkout->close(app, std::nullopt);
    co_await std::move(closing);
  }

  void purchases_disconnect(const platform::App& app) override {
    if (auto* purchases = app.state<purchase::Purchases>()) purchases->disconnect();
  }
  void purchases_account(const platform::App& app, const orlume::auth::Account& account) override {
    if (auto* purchases = app.state<purchase::Purchases>()) purchases->account(account);
  }
  async::awaitable<void> purchases_update(platform::App app,
                                          orlume::auth::game_checkout::Snapshot checkout) override {
    // The lookup has to come before the call below, which moves `app` away.
    auto* purchases = app.state<purchase::Purchases>();
    if (purchases == nullptr) co_return;
    auto updating = purchases->update(std::move(app), std::move(checkout));
    co_await std::move(updating);
  }

  void integration_observe(const platform::App& app, const orlume::library::Snapshot& library) override {
    integration::observe(app, library);
  }

  std::unique_ptr<SocialWatch> social_first(const platform::App& app,
                                            const orlume::auth::social::Snapshot& state) override {
    // The returned watch has already dealt with this snapshot. The caller owns it and passes only
    // later snapshots to its next, or the opening navigation request would lose its special
    // treatment.
    return social::watch(app, state);
  }

  void signed_in(const platform::App& app) override { show_main(app); }

  void analytics_connected(const platform::App& app, const orlume::auth::Account& account,
                           const orlume::library::Snapshot& library) override {
    // The connected call reports account and library together; the two calls below report later
    // changes one at a time.
    analytics::observe_connected(app, account, library);
  }
  void analytics_account(const platform::App& app, const orlume::auth::Account& account) override {
    analytics::observe_account(app, account);
  }
  void analytics_library(const platform::App& app, const orlume::library::Snapshot& library) override {
    analytics::observe_library(app, library);
  }
};

}  // namespace

// Returned as the interface type, so the builder registers it as Neighbours and the class itself
// stays private to this code.
std::shared_ptr<Neighbours> make_neighbourhood() {
  return std::make_shared<Neighbourhood>();
}

}  // namespace orlume::native
