#pragma once
// The connection's managed state, registered at start-up: the daemon process this application
// started and the page's running event pump.

#include <optional>

#include "orlume/native/connection/helper.hpp"
#include "orlume/native/connection/pump_handle.hpp"
#include "orlume/native/kit/async_guarded.hpp"

namespace orlume::native {

struct DaemonLink {
  // The guard of desktop_connect, holding the running event pump.
  AsyncGuarded<std::optional<PumpHandle>> event_pump;
  // The daemon process this application started.
  AsyncGuarded<std::optional<Helper>> helper;
};

}  // namespace orlume::native
