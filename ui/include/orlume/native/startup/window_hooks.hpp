#pragma once
// The hooks that hold no state of their own: every window event, the end of a web view's content
// process, and the navigation filter that keeps window "main" on the application's own pages.

#include <string_view>

#include "orlume/platform/app.hpp"
#include "orlume/platform/events.hpp"

namespace orlume::native {

inline constexpr std::string_view kWebContentTerminated = "web_content_process_terminated";

// Hands the events of game, purchase and security-check windows to their owners (once those exist),
// then applies the shell's rules: focus withdraws an attention request and may start an update
// check; a close request hides the window instead of closing it; a close request or a focus loss
// ends the raise above a running game.
void route_window_event(const platform::App& app, std::string_view window, platform::WindowEvent& event);

// One crash event for a web view whose content process ended; the view is left as it is.
void report_web_content_termination(const platform::App& app, std::string_view webview);

// True only for the origin the asset scheme serves: the scheme on host "localhost". Port, user,
// path, query and fragment do not matter.
[[nodiscard]] bool main_navigation_allowed(std::string_view url);

}  // namespace orlume::native
