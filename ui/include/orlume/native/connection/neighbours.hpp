#pragma once
// What the connection tells the rest of the application as daemon state comes and goes: the
// web-game bookkeeping, the payment view and in-game purchases, the ready-to-play notification, the
// social prompts and inbox alerts, and analytics. The connection knows none of them: the wiring
// registers one Neighbours object as managed state whose overrides reach each of them. Without
// one, every call does nothing.

#include <memory>

#include "orlume/auth/account.hpp"
#include "orlume/commerce/game_checkout.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/channel.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::native {

// What hears one connection's social states after its first one, for as long as it lasts.
class SocialWatch {
 public:
  virtual ~SocialWatch() = default;
  virtual void next(const platform::App& app, const orlume::auth::social::Snapshot& state) = 0;
};

class Neighbours {
 public:
  virtual ~Neighbours() = default;

  // --- web-game bookkeeping ---
  // Forgets the owner and closes every web-game window.
  virtual void web_games_disconnect(const platform::App&) {}
  // Keeps the channel and publishes the current web-game state on it.
  virtual void web_games_observe(const platform::App&, const platform::Channel&) {}
  virtual void web_games_account(const platform::App&, const orlume::auth::Account&) {}

  // --- payment view: the application's payment session ---
  // Ends the payment view's session without an outcome, after bumping the session generation.
  virtual async::awaitable<void> checkout_invalidate(platform::App) { co_return; }
  // Removes the session when the account no longer matches it; done before the page hears of the
  // account, so the page never sees a new revision while the session of the old one lives.
  virtual async::awaitable<void> checkout_account(platform::App, orlume::auth::Account) { co_return; }
  // The orderly quit's close with no session id.
  virtual async::awaitable<void> checkout_close(platform::App) { co_return; }

  // --- in-game purchases: the presentation over the running game ---
  virtual void purchases_disconnect(const platform::App&) {}
  virtual void purchases_account(const platform::App&, const orlume::auth::Account&) {}
  // Presents a new prompt's surface; the presenter is spawned on the main thread meanwhile.
  virtual async::awaitable<void> purchases_update(platform::App, orlume::auth::game_checkout::Snapshot) {
    co_return;
  }

  // --- notifications: the ready-to-play notification ---
  virtual void integration_observe(const platform::App&, const orlume::library::Snapshot&) {}

  // --- social: a connection's first social state starts its watch (inbox alerts, prompts) ---
  virtual std::unique_ptr<SocialWatch> social_first(const platform::App&,
                                                    const orlume::auth::social::Snapshot&) {
    return nullptr;
  }

  // --- the account has just signed in and the page heard it: the main window comes forward ---
  virtual void signed_in(const platform::App&) {}

  // --- analytics: the account and library hooks, each under the analytics lock ---
  // The first connected state: the account hook, then the library hook, under one lock.
  virtual void analytics_connected(const platform::App&, const orlume::auth::Account&,
                                   const orlume::library::Snapshot&) {}
  virtual void analytics_account(const platform::App&, const orlume::auth::Account&) {}
  virtual void analytics_library(const platform::App&, const orlume::library::Snapshot&) {}
};

// The registered neighbours, or a shared do-nothing set when none is registered.
[[nodiscard]] Neighbours& neighbours(const platform::App& app);

}  // namespace orlume::native
