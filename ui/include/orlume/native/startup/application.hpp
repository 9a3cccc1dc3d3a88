#pragma once
// The application as start-up wires it, on any backend: managed state, the permission check
// of the context's command authority, the command handler, and a setup step that opens window "main"
// on the main page. The GTK program and orlume-probe both build it through here.

#include <memory>
#include <optional>

#include "orlume/context/authority.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/native/shell/desktop.hpp"
#include "orlume/native/startup/app_identity.hpp"
#include "orlume/platform/builder.hpp"

namespace orlume::native {

[[nodiscard]] platform::WindowSpec main_window_spec();

struct ApplicationState {
  std::shared_ptr<async::Runtime> runtime = std::make_shared<async::Runtime>();
  std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
  // Start-up puts the built context's authority here; by default the compiled-in one.
  std::shared_ptr<const context::Authority> authority = context::compiled_authority();
  // What the framework's app commands answer; start-up puts the built context's here.
  std::optional<platform::AppInfo> identity = compiled_app_identity();
};

[[nodiscard]] platform::Builder application(const ApplicationState& state);

}  // namespace orlume::native
