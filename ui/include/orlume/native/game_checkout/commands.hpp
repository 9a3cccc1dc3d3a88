#pragma once
// The player's answer to an in-game purchase prompt, one road to the daemon for the main page and
// the purchase surfaces alike; and the purchase windows' messages and close requests.

#include <string>
#include <string_view>

#include "orlume/commerce/game_checkout.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/game_checkout/message.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/events.hpp"

namespace orlume::native::purchase {

// The action to the daemon, for the main page and the purchase surfaces alike: the new prompt
// state, or the problem code ("unavailable" for every failure the daemon did not name).
async::awaitable<Result<orlume::auth::game_checkout::Snapshot, daemon::PageError>> desktop_game_checkout(
    std::string player_id, orlume::auth::game_checkout::Action action);

// A purchase window's message; refused from any other window.
async::awaitable<Result<void, std::string>> desktop_purchase_message(platform::App app,
                                                                     platform::Window window,
                                                                     Message message);

// A purchase window's events stop here: a close request becomes a dismiss of its prompt, and the
// window stays open. False for every other window.
bool window_event(const platform::App& app, std::string_view label, platform::WindowEvent& event);

}  // namespace orlume::native::purchase
