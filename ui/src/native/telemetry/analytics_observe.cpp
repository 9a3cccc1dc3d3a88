// The connection's account and library hooks: the account and the library snapshot as read, handed to
// the state under its lock.

#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::analytics {

using orlume::analytics::Analytics;

void observe_connected(const platform::App& app, const orlume::auth::Account& account,
                       const orlume::library::Snapshot& library) {
  with(app, [&](Analytics& state) {
    state.account(account);
    state.library(library);
  });
}

void observe_account(const platform::App& app, const orlume::auth::Account& account) {
  with(app, [&](Analytics& state) { state.account(account); });
}

void observe_library(const platform::App& app, const orlume::library::Snapshot& library) {
  with(app, [&](Analytics& state) { state.library(library); });
}

}  // namespace orlume::native::analytics
