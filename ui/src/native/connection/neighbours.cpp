#include "orlume/native/connection/neighbours.hpp"

#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/native/library/integration.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native {

Neighbours& neighbours(const platform::App& app) {
  static Neighbours nobody;
  Neighbours* registered = app.state<Neighbours>();
  return registered != nullptr ? *registered : nobody;
}

void Neighbours::integration_observe(const platform::App& app, const orlume::library::Snapshot& library) {
  integration::observe(app, library);
}

void Neighbours::analytics_connected(const platform::App& app, const orlume::auth::Account& account,
                                     const orlume::library::Snapshot& library) {
  analytics::observe_connected(app, account, library);
}

void Neighbours::analytics_account(const platform::App& app, const orlume::auth::Account& account) {
  analytics::observe_account(app, account);
}

void Neighbours::analytics_library(const platform::App& app, const orlume::library::Snapshot& library) {
  analytics::observe_library(app, library);
}

async::awaitable<void> Neighbours::checkout_invalidate(platform::App app) {
  auto* checkout = checkout::of(app);
  if (checkout == nullptr) co_return;
  auto invalidating = checkout->invalidate(app);
  co_await std::move(invalidating);
}

async::awaitable<void> Neighbours::checkout_account(platform::App app, orlume::auth::Account account) {
  auto* checkout = checkout::of(app);
  if (checkout == nullptr) co_return;
  auto removing = checkout->account_changed(app, std::move(account));
  co_await std::move(removing);
}

async::awaitable<void> Neighbours::checkout_close(platform::App app) {
  auto* checkout = checkout::of(app);
  if (checkout == nullptr) co_return;
  auto closing = checkout->close(app, std::nullopt);
  co_await std::move(closing);
}

void Neighbours::purchases_disconnect(const platform::App& app) {
  if (auto* purchases = app.state<purchase::Purchases>()) purchases->disconnect();
}

void Neighbours::purchases_account(const platform::App& app, const orlume::auth::Account& account) {
  if (auto* purchases = app.state<purchase::Purchases>()) purchases->account(account);
}

async::awaitable<void> Neighbours::purchases_update(platform::App app,
                                                    orlume::auth::game_checkout::Snapshot checkout) {
  auto* purchases = app.state<purchase::Purchases>();
  if (purchases == nullptr) co_return;
  auto updating = purchases->update(std::move(app), std::move(checkout));
  co_await std::move(updating);
}

}  // namespace orlume::native
