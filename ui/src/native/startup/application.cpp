/*
 * Gathers the application's shared objects and wires them, with the event handlers, into a
 * platform builder. application_state comes first, and application then registers its objects and
 * copies the command authority into two callbacks. The launch arguments move into the setup
 * callback, which runs later, when the builder builds the application.
 */
#include "orlume/native/startup/application.hpp"

#include "neighbourhood.hpp"

#include <system_error>

#include "orlume/core/secret.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/native/dispatch/dispatch.hpp"
#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/native/startup/menus.hpp"
#include "orlume/native/startup/window_hooks.hpp"
#include "orlume/native/telemetry/service_endpoints.hpp"

namespace orlume::native {

namespace {

update::Config update_config(const context::ApplicationContext& built,
                             const std::optional<std::filesystem::path>& local_data,
                             std::shared_ptr<const analytics::Slot> analytics_slot) {
  const auto& production = environment::built_in_settings().production;
  update::Config config;
  config.running_version = built.config.version;
  config.public_key = production.updater_public_key;
  config.manifest_url = update::manifest_address(service_endpoints().update_origin);
  // Without a local data folder the updater gets an empty path, not a missing value.
  config.local_data = local_data.value_or(std::filesystem::path{});
  std::error_code unknown;
  // With the error code overload a failed read gives an empty path instead of throwing.
  config.program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  config.update_ready = analytics::update_ready_hook(std::move(analytics_slot));
  return config;
}

// The application quits only through the orderly quit; any other exit becomes a quit request.
void exit_requested(const platform::App& app, platform::RunEvent& event) {
  if (!std::holds_alternative<platform::run_event::ExitRequested>(event.kind)) return;
  auto* desktop = app.state<Desktop>();
  // Once quitting is set the exit must pass; otherwise the orderly quit's own exit would be turned
  // into yet another quit request.
  if (desktop != nullptr && desktop->quitting) return;
  event.prevent_exit();
  request_quit(app);
}

}  // namespace

ApplicationState application_state(const context::ApplicationContext& built,
                                   const std::optional<std::filesystem::path>& local_data) {
  ApplicationState state;
  state.authority = built.command_authority;
  state.identity = app_identity(built.config, built.package_info);
  state.updates = std::make_shared<update::Updates>(update_config(built, local_data, state.analytics));
  return state;
}

platform::Builder application(const ApplicationState& state, Launch launch) {
  platform::Builder builder;
  builder.manage(state.desktop)
      .manage(state.daemon_link)
      .manage(state.runtime)
      .manage(state.games)
      .manage(state.integration);
  // The neighbourhood looks up the other objects when it is called, so its place in this order
  // does not matter.
  builder.manage(make_neighbourhood()).manage(state.challenge).manage(state.inbox_alerts);
  builder.manage(state.deadlines);
  // The same object again under its NotificationsPreference type, for code that asks for that type
  // only.
  builder.manage(std::shared_ptr<integration::NotificationsPreference>(state.integration));
  builder.manage(state.checkout)
      .manage(state.purchases)
      .manage(state.invitations)
      .manage(state.assistant_turns);
  if (state.analytics) builder.manage(state.analytics);
  if (state.updates) builder.manage(state.updates);
  builder.permission_check(
      [authority = state.authority](const platform::Caller& caller, std::string_view command) {
        // Without an authority every command is refused. The callback holds its own copy, so it
        // does not depend on `state` staying alive.
        return authority && authority->allows(caller, command);
      });
  builder.invoke_handler(&invoke_handler);
  if (state.identity) builder.app_info(*state.identity);
  // Only web views whose label some capability names get the page bridge.
  builder.bridge_filter([authority = state.authority](std::string_view webview) {
    // A missing authority also means no web view gets the bridge.
    return authority && authority->grants_label(webview);
  });
  builder.on_run_event(&exit_requested)
      .on_menu_event(&on_menu_event)
      .on_window_event(&route_window_event)
      .on_web_content_terminated(&report_web_content_termination);
  // The arguments may hold an invitation link, taken into its slot by the setup: not kept for the
  // program's life.
  builder.setup(
      [launch = std::move(launch)](const platform::App& app) mutable -> platform::PlatformResult<void> {
        // The result is held until the arguments are wiped, so a failed setup clears them too. The
        // wipe changes the captured launch, hence the mutable lambda.
        auto done = setup(app, launch);
        wipe(launch.args);
        if (!done) return fail(platform::Error{"Failed to setup app: " + done.error().text});
        return {};
      });
  return builder;
}

}  // namespace orlume::native
