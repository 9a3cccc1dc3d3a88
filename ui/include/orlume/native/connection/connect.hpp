#pragma once
// The page's connection to the daemon: desktop_connect attaches to the daemon this application
// started, or starts it, opens the main watch and the account, library, social and game-checkout
// watches, sends their first states on onStatus and leaves an event pump forwarding every pushed
// state until the daemon link breaks ("disconnected").

#include <chrono>
#include <filesystem>
#include <string>

#include "orlume/client/subscribe.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/native/connection/daemon_link.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/channel.hpp"

namespace orlume::native {

inline constexpr std::string_view kCouldNotConnect = "Orlume could not connect. Try again.";
inline constexpr std::string_view kNoAccount = "Could not connect to your account";
inline constexpr std::string_view kNoLibrary = "Could not connect to your library";
inline constexpr std::string_view kNoOrlume = "Could not connect to Orlume";
inline constexpr std::string_view kWindowClosed = "Window closed";

inline constexpr std::string_view kHelperOwnedElsewhere = "Another desktop app owns the helper";
inline constexpr std::string_view kHelperUnexpected = "Helper returned an unexpected response";

// One connect at a time; the latest call wins and replaces the earlier pump.
async::awaitable<Result<void, std::string>> desktop_connect(platform::App app, platform::Channel on_status,
                                                            std::reference_wrapper<DaemonLink> link);

// The main watch of a daemon this application started: attaches to the one in `helper` when it
// answers "ready" with its pid, or starts one when nothing listens and waits up to 5 s for it.
async::awaitable<IoResult<client::Subscription>> ensure_daemon(DaemonLink& link,
                                                               std::filesystem::path directory);

inline constexpr std::chrono::seconds kHelperStopLimit{10};
// The quit's log target, under which a daemon that outlived its stop is reported.
inline constexpr std::string_view kQuitLogTarget = "orlume_desktop_ui::native::quit";

// Closes the daemon's input; waits for it to end only when an update is about to be installed.
async::awaitable<void> stop_helper(DaemonLink& link,
                                   std::chrono::steady_clock::duration limit = kHelperStopLimit);

}  // namespace orlume::native
