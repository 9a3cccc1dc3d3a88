#pragma once
// What the connection tells the rest of the application as daemon state comes and goes: the
// web-game bookkeeping, the payment view and in-game purchases, the library notifications, and
// analytics. Each subsystem fills its part by overriding these calls in the
// one Neighbours object registered as managed state. Until a subsystem exists its calls do nothing.
// Analytics, the payment view and in-game purchases are there already: their calls are not virtual.

#include "orlume/auth/account.hpp"
#include "orlume/commerce/game_checkout.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/channel.hpp"

namespace orlume::native {

class Neighbours {
 public:
  virtual ~Neighbours() = default;

  // --- web-game bookkeeping: nothing until web-game windows exist ---
  // Forgets the owner and closes every web-game window.
  virtual void web_games_disconnect(const platform::App&) {}
  // Keeps the channel and publishes the current web-game state on it.
  virtual void web_games_observe(const platform::App&, const platform::Channel&) {}
  virtual void web_games_account(const platform::App&, const orlume::auth::Account& /*account*/) {}

  // --- payment view: the application's payment session, when one is registered ---
  // Ends the payment view's session without an outcome, after bumping the session generation.
  async::awaitable<void> checkout_invalidate(platform::App app);
  // Removes the session when the account no longer matches it; done before the page hears of the
  // account, so the page never sees a new revision while the session of the old one lives.
  async::awaitable<void> checkout_account(platform::App app, orlume::auth::Account account);
  // The orderly quit's close with no session id.
  async::awaitable<void> checkout_close(platform::App app);

  // --- in-game purchases: the presentation over the running game, when one is registered ---
  void purchases_disconnect(const platform::App& app);
  void purchases_account(const platform::App& app, const orlume::auth::Account& account);
  // Presents a new prompt's surface; the presenter is spawned on the main thread meanwhile.
  async::awaitable<void> purchases_update(platform::App app, orlume::auth::game_checkout::Snapshot checkout);

  // --- notifications: the ready-to-play notification ---
  void integration_observe(const platform::App& app, const orlume::library::Snapshot& library);

  // --- analytics: the account and library hooks, each under the analytics lock; nothing when
  // analytics is not set up ---
  // The first connected state: the account hook, then the library hook, under one lock.
  void analytics_connected(const platform::App& app, const orlume::auth::Account& account,
                           const orlume::library::Snapshot& library);
  void analytics_account(const platform::App& app, const orlume::auth::Account& account);
  void analytics_library(const platform::App& app, const orlume::library::Snapshot& library);
};

// The registered neighbours, or a shared do-nothing set when none is registered.
[[nodiscard]] Neighbours& neighbours(const platform::App& app);

}  // namespace orlume::native
