#include "orlume/native/connection/neighbours.hpp"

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

}  // namespace orlume::native
