// Start-up, in order: crash reporting, the diagnostics log, the bundle's display name, the context
// on its own thread, the application builder with its hooks and state, the GTK backend, the loop.

#include <memory>
#include <system_error>

#include "orlume/context/asset_server.hpp"
#include "orlume/context/context.hpp"
#include "orlume/context/embedded_assets.hpp"
#include "orlume/context/patterns.hpp"
#include "orlume/context/product.hpp"
#include "orlume/diagnostics/diagnostics.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/native/startup/application.hpp"
#include "orlume/native/startup/menus.hpp"
#include "orlume/native/startup/startup.hpp"
#include "orlume/native/startup/window_hooks.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/native/telemetry/crash_commands.hpp"
#include "orlume/native/update/install.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/gtk/backend.hpp"

namespace orlume::native {
namespace {

void start_diagnostics_log() {
  if (auto control = endpoint::default_directory()) (void)diagnostics::init(*control, "app");
}

std::shared_ptr<update::Updates> initial_updates(const context::ApplicationContext& built,
                                                 std::shared_ptr<const analytics::Slot> analytics_slot) {
  const auto& production = environment::built_in_settings().production;
  update::Config config;
  config.running_version = built.config.version;
  config.public_key = production.updater_public_key;
  config.manifest_url = update::manifest_address(production.update_origin);
  config.local_data = local_data_folder().value_or(std::filesystem::path{});
  std::error_code unknown;
  config.program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  config.update_ready = analytics::update_ready_hook(std::move(analytics_slot));
  return std::make_shared<update::Updates>(std::move(config));
}

// Only web views whose label some capability names get the page bridge.
auto bridge_filter(const context::ApplicationContext& built) {
  return [capabilities = built.config.capabilities](std::string_view label) {
    for (const auto& capability : capabilities) {
      for (const auto& pattern : capability.webviews)
        if (context::label_matches(pattern, label)) return true;
      for (const auto& pattern : capability.windows)
        if (context::label_matches(pattern, label)) return true;
    }
    return false;
  };
}

platform::gtk::Options backend_options(const context::ApplicationContext& built,
                                       const LaunchArguments& args) {
  const auto local = local_data_folder();
  return platform::gtk::Options{
      .application_id = std::string(context::product::kBundleIdentifier),
      .application_name = std::string(context::product::kName),
      .scheme = std::string(context::product::kAssetScheme),
      .assets = std::make_shared<context::AssetServer>(built.assets, built.config.content_security_policy),
      .storage_dir = local ? std::optional((*local / "webview").string()) : std::nullopt,
      .autostart_program = args.empty() ? std::string{} : args.front(),
      .autostart_args = {std::string(kBackgroundArgument)}};
}

}  // namespace

Result<int, std::string> run(LaunchArguments args) {
  auto crash_guard = crash::init("app", crash_config());
  start_diagnostics_log();
  adopt_bundle_display_name(args);

  const context::ApplicationContext built = context::context_or_exit(context::embedded_assets());
  ApplicationState state;
  state.authority = built.command_authority;
  state.identity = app_identity(built.config, built.package_info);
  platform::Builder builder = application(state);
  // Empty until the setup step sets analytics up.
  const auto analytics_slot = std::make_shared<analytics::Slot>();
  const auto updates = initial_updates(built, analytics_slot);
  builder.on_web_content_terminated(&report_web_content_termination)
      .on_menu_event(&on_menu_event)
      .manage(updates)
      .manage(analytics_slot)
      .on_window_event(&route_window_event)
      .bridge_filter(bridge_filter(built))
      .setup([args](const platform::App& app) -> platform::PlatformResult<void> {
        auto done = setup(app, args);
        if (!done) return fail(platform::Error{"Failed to setup app: " + done.error().text});
        return {};
      });

  auto backend = platform::gtk::Backend::create(backend_options(built, args));
  if (!backend) return fail(backend.error().text);
  state.runtime->start();
  auto app = std::move(builder).build(std::move(*backend));
  if (!app) return fail(app.error().text);
  const int code = app->run();
  update::relaunch_if_requested(*updates);
  return code;
}

}  // namespace orlume::native
