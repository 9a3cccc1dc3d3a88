#pragma once
// Product analytics inside the application: the slot that start-up registers with the other
// managed state, the set-up step that fills it and starts the sender, and the one road by which
// every hook (the connection's account and library states, the self-update) reaches the state.
//
// This header opens the namespace orlume::native::analytics: code in orlume::native that includes
// it names the analytics library as orlume::analytics.

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "orlume/analytics/sender.hpp"
#include "orlume/analytics/shared.hpp"
#include "orlume/auth/account.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::analytics {

using orlume::analytics::Shared;

// Registered empty at start-up; the set-up step fills it once. Read from any thread.
class Slot {
 public:
  void fill(std::shared_ptr<Shared> shared) { shared_.store(std::move(shared)); }
  [[nodiscard]] std::shared_ptr<Shared> get() const { return shared_.load(); }

 private:
  std::atomic<std::shared_ptr<Shared>> shared_;
};

struct Options {
  std::string version;  // the application package's version
  orlume::analytics::SenderSettings sender = orlume::analytics::built_in_sender_settings();
  // The sender's waits; tests shorten them.
  std::shared_ptr<orlume::analytics::Sleeper> sleeper = std::make_shared<orlume::analytics::SteadySleeper>();
};

// The package's version and the batch endpoint of service_endpoints().
[[nodiscard]] Options default_options();

// "autostart" when an argument is exactly "--background"; else "link" when an argument after the
// program path is a deep link of the production environment; else "icon".
[[nodiscard]] std::string_view launch_source(std::span<const std::string> args);

// Opens the state file "product-analytics.json" in the control directory (in memory only when
// there is none), fills the registered slot and starts the sender on the application's runtime.
// Without a registered slot or runtime, analytics stays off for this run.
void setup(const platform::App& app, std::span<const std::string> args, Options options = default_options());

// The shared handle once set-up has run.
[[nodiscard]] std::shared_ptr<Shared> shared_of(const platform::App& app);

// Runs `hook` on the state under the analytics lock; skipped when analytics is not set up.
template <typename Hook>
void with(const platform::App& app, Hook&& hook) {
  if (auto shared = shared_of(app)) shared->with(std::forward<Hook>(hook));
}

// The daemon's states as the connection forwards them: the first account and library states
// together, then each pushed one. A state analytics cannot read is passed over.
void observe_connected(const platform::App& app, const orlume::auth::Account& account,
                       const orlume::library::Snapshot& library);
void observe_account(const platform::App& app, const orlume::auth::Account& account);
void observe_library(const platform::App& app, const orlume::library::Snapshot& library);

// What the self-update calls when a downloaded update is ready to install.
[[nodiscard]] std::function<void(std::string_view version)> update_ready_hook(
    std::shared_ptr<const Slot> slot);

}  // namespace orlume::native::analytics
