// The connection's account and library hooks: the account as read, and the library state read for
// the members analytics follows, handed to the state under its lock.

#include <optional>

#include "orlume/analytics/daemon_states.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::analytics {

namespace {

using orlume::analytics::Analytics;
using orlume::analytics::LibrarySnapshot;

template <typename View>
std::optional<View> read_view(const json::Value& state) {
  auto view = json::read<View>(state);
  if (!view) return std::nullopt;
  return std::move(*view);
}

}  // namespace

void observe_connected(const platform::App& app, const orlume::auth::Account& account, const json::Value& library) {
  auto library_view = read_view<LibrarySnapshot>(library);
  with(app, [&](Analytics& state) {
    state.account(account);
    if (library_view) state.library(*library_view);
  });
}

void observe_account(const platform::App& app, const orlume::auth::Account& account) {
  with(app, [&](Analytics& state) { state.account(account); });
}

void observe_library(const platform::App& app, const json::Value& library) {
  if (auto view = read_view<LibrarySnapshot>(library))
    with(app, [&](Analytics& state) { state.library(*view); });
}

}  // namespace orlume::native::analytics
