/*
 * Opens the analytics state at launch, puts it in the app's slot and starts the sender task on the
 * same shared object. Other code reaches the state through the slot, which is looked up at each
 * call and may still be empty. The slot and the runtime must be registered with the app before
 * setup runs, or it does nothing.
 */
#include "orlume/native/telemetry/analytics_setup.hpp"

#include <filesystem>
#include <optional>

#include "orlume/context/product.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/diagnostics/files.hpp"
#include "orlume/endpoint/directory.hpp"
#include "orlume/environment/environment.hpp"
#include "orlume/native/kit/launch.hpp"
#include "orlume/native/kit/spawn.hpp"
#include "orlume/native/telemetry/service_endpoints.hpp"

namespace orlume::native::analytics {

namespace {

// The state file in the control directory, which is made (private) when missing so that the
// state is saved from the start; none without a control directory.
std::optional<std::filesystem::path> state_file() {
  auto directory = endpoint::default_directory();
  if (!directory) return std::nullopt;
  (void)diagnostics::create_private_directories(*directory);
  return *directory / orlume::analytics::STATE_FILE_NAME;
}

}  // namespace

Options default_options() {
  Options options{.version = std::string(context::product::kVersion)};
  options.sender.host = service_endpoints().analytics_host;
  return options;
}

// The background argument is looked for first, so it wins over a link wherever it stands: a
// program name, a link and the background argument give "autostart".
std::string_view launch_source(std::span<const std::string> args) {
  for (const auto& arg : args)
    if (arg == kBackgroundArgument) return "autostart";
  const environment::Environment production(environment::Environment::Production);
  // The first argument is skipped as the program's name. The empty case needs its own offset,
  // since a subspan may not start past the end.
  for (const auto& arg : args.subspan(args.empty() ? 0 : 1))
    if (production.link(arg)) return "link";
  return "icon";
}

void setup(const platform::App& app, std::span<const std::string> args, Options options) {
  auto* slot = app.state<Slot>();
  // The sender's requests run on the runtime's blocking pool.
  auto* runtime = app.state<async::Runtime>();
  if (slot == nullptr || runtime == nullptr) return;
  auto state = orlume::analytics::Analytics::open(
      orlume::analytics::BuildInfo{
          .version = std::move(options.version), .platform = "macos", .staging = false},
      state_file(), launch_source(args));
  auto shared = Shared::make(std::move(state));
  // The slot is filled before the sender starts and before the pointer is moved into it below.
  slot->fill(shared);
  orlume::analytics::Delivery delivery{
      .settings = std::move(options.sender), .runtime = runtime, .sleeper = std::move(options.sleeper)};
  spawn_on_runtime(app, orlume::analytics::deliver(std::move(shared), std::move(delivery)),
                   "analytics_sender");
}

std::shared_ptr<Shared> shared_of(const platform::App& app) {
  const auto* slot = app.state<Slot>();
  return slot == nullptr ? nullptr : slot->get();
}

std::function<void(std::string_view)> update_ready_hook(std::shared_ptr<const Slot> slot) {
  // The hook owns the slot rather than the state, so it can be made before setup has filled the
  // slot; a call until then does nothing.
  return [slot = std::move(slot)](std::string_view) {
    if (auto shared = slot->get())
      shared->with([](orlume::analytics::Analytics& state) { state.update_ready(); });
  };
}

}  // namespace orlume::native::analytics
