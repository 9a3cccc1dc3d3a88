#pragma once
// How an in-app link reaches the page. Whatever its source (the first launch's arguments, URLs the
// system hands over, a second launch, the daemon's navigation prompts, a purchase surface), a link
// goes into the one pending-link slot, the main window comes forward and the page is told by the
// event "desktop-link"; the page then takes the link with desktop_take_link. The page may not be
// listening yet: the slot keeps the newest link until it is taken.

#include <span>
#include <string>
#include <string_view>

#include "orlume/link/link.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::native {

inline constexpr std::string_view kMainWindow = "main";
inline constexpr Event<void> kLinkEvent{"desktop-link"};

// Shows, unminimises and focuses window "main" when it exists; each failure is ignored.
void show_main(const platform::App& app);

// Raises window "main" above a running game; the window hooks clear it when "main" loses focus.
void present_over_game(const platform::App& app);

// Puts the link in the pending slot (dropping an older one unseen), brings the main window forward
// and tells the page. Never fails: an event the page missed is made up for when it next asks.
void follow_link(const platform::App& app, link::Link link);

// Follows the first text that is a production invitation link (opened in the invitation slot, the
// page sent to it by request id) or deep link; the texts after it are not looked at.
// For the first launch's arguments after the program path and for URLs the system opened.
void open_links(const platform::App& app, std::span<const std::string> texts);

// A second launch handed its arguments (program path first) to this instance: the main window
// comes forward, then its links are opened. The working directory is not used.
void second_launch(const platform::App& app, const platform::LaunchRequest& launch);

}  // namespace orlume::native
