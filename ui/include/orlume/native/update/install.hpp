#pragma once
// Putting a downloaded update in place: the verified package replaces the bundle around the running
// program in one atomic step; after a restart the installed program replaces this process once the
// event loop has ended.

#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::update {

// Installs the taken package over the bundle that holds the running program; the failure's display
// text. Unpacking blocks on the disk, so it runs off the workers when the runtime is registered.
async::awaitable<Result<void, std::string>> install(platform::App app, const Installing& taken);

// Asks for the running program to be started again once the event loop has ended.
void request_relaunch(Updates& updates);

// The orderly quit's install: a downloaded update is installed after the daemon has stopped; the
// offer is gone either way.
async::awaitable<void> install_on_quit(platform::App app);

// After the event loop: replaces this process with the program a restart asked for. Returns when
// none was asked for, or when starting it failed ("update_relaunch_failed" is logged).
void relaunch_if_requested(Updates& updates);

}  // namespace orlume::native::update
