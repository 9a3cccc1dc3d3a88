#pragma once
// The application's one wiring, on any backend: the managed state, the permission check of the
// command authority, the command handler, the page bridge's filter, the quit rule for exit
// requests, the menu and window hooks, and the setup step. The GTK program and orlume-probe both
// build it here; they differ only in the backend they build it on and in their Launch.

#include <filesystem>
#include <memory>
#include <optional>

#include "orlume/context/authority.hpp"
#include "orlume/context/context.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/native/assistant/turns.hpp"
#include "orlume/native/auth/challenge.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/connection/daemon_link.hpp"
#include "orlume/native/daemon/deadlines.hpp"
#include "orlume/native/game_checkout/purchases.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/native/library/integration.hpp"
#include "orlume/native/private_versions/invitations.hpp"
#include "orlume/native/social/observe_social.hpp"
#include "orlume/native/startup/app_identity.hpp"
#include "orlume/native/startup/startup.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/native/web_game/games.hpp"
#include "orlume/platform/builder.hpp"

namespace orlume::native {

struct ApplicationState {
  std::shared_ptr<async::Runtime> runtime = std::make_shared<async::Runtime>();
  std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
  // The daemon this application started and the page's event pump.
  std::shared_ptr<DaemonLink> daemon_link = std::make_shared<DaemonLink>();
  std::shared_ptr<web_game::Games> games = std::make_shared<web_game::Games>();
  // The security check of the password commands.
  std::shared_ptr<auth::challenge::Challenge> challenge = std::make_shared<auth::challenge::Challenge>();
  // The last library state, for the ready-to-play notification.
  std::shared_ptr<integration::Integration> integration = std::make_shared<integration::Integration>();
  // How long the command bodies that take it wait for the daemon.
  std::shared_ptr<daemon::Deadlines> deadlines = std::make_shared<daemon::Deadlines>();
  // The assistant's running turn.
  std::shared_ptr<assistant::Turns> assistant_turns = std::make_shared<assistant::Turns>();
  // The payment view's one session.
  std::shared_ptr<checkout::Checkout> checkout = std::make_shared<checkout::Checkout>();
  std::shared_ptr<purchase::Purchases> purchases =
      std::make_shared<purchase::Purchases>(purchase::PresenterPlace::running_program());
  // Empty until the setup step sets analytics up; none keeps analytics off.
  std::shared_ptr<analytics::Slot> analytics = std::make_shared<analytics::Slot>();
  // The pending private-version invitation.
  std::shared_ptr<private_versions::Invitations> invitations =
      std::make_shared<private_versions::Invitations>();
  // The inbox alerts' seen notices and last inbox key.
  std::shared_ptr<integration::InboxAlerts> inbox_alerts = std::make_shared<integration::InboxAlerts>();
  // Self-update; without it desktop_update knows of no update.
  std::shared_ptr<update::Updates> updates;
  // The command authority; by default the compiled-in one.
  std::shared_ptr<const context::Authority> authority = context::compiled_authority();
  // What the framework's app commands answer; by default the compiled-in identity.
  std::optional<platform::AppInfo> identity = compiled_app_identity();
};

// The state of a launch from the built context: its authority and identity, and self-update for the
// running program against the production update service, with the relaunch marker in `local_data`.
[[nodiscard]] ApplicationState application_state(const context::ApplicationContext& built,
                                                 const std::optional<std::filesystem::path>& local_data);

[[nodiscard]] platform::Builder application(const ApplicationState& state, Launch launch);

}  // namespace orlume::native
