// Start-up, in order: crash reporting, the diagnostics log, the bundle's display name, the context
// on its own thread, the application's wiring, the GTK backend, the loop.

#include <cstdio>
#include <memory>

#include "orlume/context/asset_server.hpp"
#include "orlume/context/context.hpp"
#include "orlume/context/embedded_assets.hpp"
#include "orlume/context/product.hpp"
#include "orlume/core/log.hpp"
#include "orlume/demo_website.hpp"
#include "orlume/diagnostics/diagnostics.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/native/startup/application.hpp"
#include "orlume/native/startup/startup.hpp"
#include "orlume/native/telemetry/crash_commands.hpp"
#include "orlume/native/update/install.hpp"
#include "orlume/platform/gtk/backend.hpp"

namespace orlume::native {
namespace {

constexpr std::string_view kX11Reach =
    "on X11 every web process, a web game's too, reaches the X server from inside its sandbox: it can "
    "capture the whole screen, move the pointer, raise and focus windows, and read and send keys";

void start_diagnostics_log() {
  if (auto control = endpoint::default_directory()) (void)diagnostics::init(*control, "app");
}

platform::gtk::Options backend_options(const context::ApplicationContext& built, const LaunchArguments& args,
                                       const std::optional<std::filesystem::path>& local) {
  platform::gtk::Options options{
      .application_id = std::string(context::product::kBundleIdentifier),
      .application_name = std::string(context::product::kName),
      .scheme = std::string(context::product::kAssetScheme),
      .assets = std::make_shared<context::AssetServer>(built.assets, built.config.content_security_policy),
      .storage_dir = local ? std::optional((*local / "webview").string()) : std::nullopt,
      .autostart_program = args.empty() ? std::string{} : args.front(),
      .autostart_args = {std::string(kBackgroundArgument)},
      .window_icon = built.assets.get(context::product::kIconAsset).value_or(std::string()),
  };
  if (const auto* demo = demo_website::website()) {
    // A demo build: the stand-in website's certificate, for its hosts only.
    options.trusted_certificates = {{std::string(demo->host), std::string(demo->certificate)},
                                    {std::string(demo->payment_host), std::string(demo->certificate)}};
    options.private_proxy = std::string(demo->proxy);
  }
  return options;
}

// Where web processes cannot be sandboxed the program still shows its own pages (bundled, served
// from its own scheme under its content policy) and the platform's security check and payment
// pages, and refuses web games: third-party code never runs unsandboxed. Where they can, the log
// still says what the sandbox leaves in reach on X11.
void report_sandbox(const platform::gtk::Backend& backend) {
  if (backend.web_content_sandboxed()) {
    if (backend.window_system_is_x11())
      log::warn(kStartupTarget, "web_content_reaches_x11", {{"reason", kX11Reach}});
    return;
  }
  const std::string reason = platform::gtk::Backend::sandbox_unavailable_reason();
  std::fprintf(stderr, "Orlume: %s; web games will not open on this system.\n", reason.c_str());
  log::warn(kStartupTarget, "web_sandbox_unavailable", {{"reason", reason}});
}

}  // namespace

Result<int, std::string> run(LaunchArguments args) {
  auto crash_guard = crash::init("app", crash_config());
  start_diagnostics_log();
  adopt_bundle_display_name(args);

  const context::ApplicationContext built = context::context_or_exit(context::embedded_assets());
  const auto local_data = local_data_folder();
  const ApplicationState state = application_state(built, local_data);
  auto options = backend_options(built, args, local_data);
  // The one copy of the arguments the program keeps goes to the setup, which wipes it once read.
  platform::Builder builder =
      application(state, Launch{.args = std::move(args), .local_data = local_data, .background_work = true});

  auto backend = platform::gtk::Backend::create(std::move(options));
  if (!backend) return fail(backend.error().text);
  report_sandbox(**backend);
  state.runtime->start();
  auto app = std::move(builder).build(std::move(*backend));
  if (!app) return fail(app.error().text);
  const int code = app->run();
  // The workers end here, on the main thread, while `app` is still held: a worker that dropped the
  // application's last handle would destroy the runtime from inside itself.
  state.runtime->stop();
  state.runtime->join();
  update::relaunch_if_requested(*state.updates);
  return code;
}

}  // namespace orlume::native
