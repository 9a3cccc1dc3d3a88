#pragma once
// The application as start-up wires it, on any backend: managed state, the permission check
// derived from the command table, the command handler, and a setup step that opens window "main"
// on the main page. The GTK program and orlume-probe both build it through here.

#include <memory>

#include "orlume/context/authority.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/native/desktop.hpp"
#include "orlume/platform/builder.hpp"

namespace orlume::native {

// One grant per command row, by its caller column.
[[nodiscard]] context::Authority command_authority();

[[nodiscard]] platform::WindowSpec main_window_spec();

struct ApplicationState {
  std::shared_ptr<async::Runtime> runtime = std::make_shared<async::Runtime>();
  std::shared_ptr<Desktop> desktop = std::make_shared<Desktop>();
};

[[nodiscard]] platform::Builder application(const ApplicationState& state);

}  // namespace orlume::native
