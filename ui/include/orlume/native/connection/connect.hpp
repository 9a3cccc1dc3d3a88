#pragma once
// The page's connection to the daemon: desktop_connect attaches to the daemon this application
// started, or starts it, opens the main watch and the account, library, social and game-checkout
// watches, sends their first states on onStatus and leaves an event pump forwarding every pushed
// state until the daemon link breaks ("disconnected").

#include <filesystem>
#include <string>

#include "orlume/client/subscribe.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/io_error.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/shell/desktop.hpp"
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
                                                            std::reference_wrapper<Desktop> desktop);

// The main watch of a daemon this application started: attaches to the one in `helper` when it
// answers "ready" with its pid, or starts one when nothing listens and waits up to 5 s for it.
async::awaitable<IoResult<client::Subscription>> ensure_daemon(Desktop& desktop,
                                                               std::filesystem::path directory);

// Raises window "main" above a running game; the window hooks clear it when "main" loses focus.
void present_over_game(const platform::App& app);

}  // namespace orlume::native
