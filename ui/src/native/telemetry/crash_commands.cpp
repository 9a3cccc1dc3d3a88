/*
 * Hands crash envelopes from the page to the crash reporter and builds that reporter's
 * configuration. A rejected envelope is logged with its reason and not reported back to the
 * caller.
 */
#include "orlume/native/telemetry/crash_commands.hpp"

#include "orlume/context/authority.hpp"
#include "orlume/core/log.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/native/telemetry/service_endpoints.hpp"

namespace orlume::native {
namespace {
constexpr std::string_view kTarget = "orlume_desktop_ui::native::crash";
}  // namespace

void desktop_report_error(std::string envelope) {
  auto captured = crash::capture_window_report(envelope);
  if (!captured)
    log::warn(kTarget, "crash_report_rejected", {{"reason", crash::to_string(captured.error())}});
}

crash::Config crash_config(std::string dsn) {
  crash::Config config{
      .dsn = std::move(dsn),
      .version = ORLUME_APP_VERSION,
      .commit = ORLUME_SOURCE_COMMIT,
      .page = {std::string(context::kAssetScheme), environment::built_in_settings().asset_host}};
  // Without a control directory the report folder keeps its default value.
  if (auto control = endpoint::default_directory()) config.report_folder = *control / "crash-reports";
  return config;
}

// Uses the chosen service endpoint; the overload above takes any other DSN with the same remaining
// settings.
crash::Config crash_config() {
  return crash_config(service_endpoints().crash_dsn);
}

}  // namespace orlume::native
