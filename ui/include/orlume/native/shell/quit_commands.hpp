#pragma once
// Quitting: every way of asking to quit becomes a quit request that the page confirms. The page
// acknowledges with desktop_quit_shown within 2 s or a native dialog asks instead; a confirmed
// quit runs `quit`: the payment session ends, a downloaded update is installed once the daemon
// has stopped, the daemon is asked to stop in any case, and the application exits with status 0.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/connection/connect.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native {

inline constexpr Event<void> kQuitRequestedEvent{"desktop-quit-requested"};
inline constexpr std::string_view kQuitMenuItem = "quit-orlume";
inline constexpr std::chrono::seconds kQuitAcknowledgeLimit{2};

// The page saw the quit request: acknowledges every quit generation raised so far. Never lowers
// the acknowledgement, so a request raised after the read still gets its native dialog.
void desktop_quit_shown(Desktop& desktop);

// Raises the quit generation by one and returns the new value.
std::uint64_t raise_quit_generation(Desktop& desktop);
// Whether the page has not acknowledged `generation` yet.
[[nodiscard]] bool quit_unacknowledged(const Desktop& desktop, std::uint64_t generation);

// Shows "main", raises the generation and starts the wait task; returns at once.
void request_quit(const platform::App& app);
// Emits "desktop-quit-requested" to "main", sleeps 2 s, then asks natively when unacknowledged.
async::awaitable<void> quit_request_wait(platform::App app, std::uint64_t generation);
// The end of the wait: asks natively when `generation` is still unacknowledged.
void finish_quit_wait(const platform::App& app, std::uint64_t generation);
// At most one native dialog at a time: "Quit", "Reload window" or "Cancel".
void ask_quit_natively(const platform::App& app);

// The page's confirmed quit: runs `quit` to its end and answers null.
async::awaitable<Result<void, std::string>> desktop_quit(platform::App app);
async::awaitable<void> quit(platform::App app);

}  // namespace orlume::native
