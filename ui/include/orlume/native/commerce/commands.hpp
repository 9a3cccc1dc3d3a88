#pragma once
// The money commands of the store: the sparks wallet and buying a game. Each relays the page's
// action to the daemon as one control request and answers the state the daemon returns, or its
// problem code ("unavailable" for every failure the daemon did not name). When the daemon asks for
// a payment, the hosted checkout page is handed to the payment view first.

#include <string>

#include "orlume/commerce/game_sales.hpp"
#include "orlume/commerce/sparks.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/commerce/checkout.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::commerce {

using daemon::PageError;

async::awaitable<Result<orlume::auth::sparks::Snapshot, PageError>> desktop_sparks(
    platform::App app, std::string player_id, orlume::auth::sparks::Action action);

async::awaitable<Result<orlume::auth::game_sales::Snapshot, PageError>> desktop_game_purchase(
    platform::App app, std::string player_id, std::string game_id, orlume::auth::game_sales::Action action);

// The payment view's commands; none talks to the daemon. A failure answers its text.
async::awaitable<std::optional<checkout::View>> desktop_checkout_state(platform::App app);
async::awaitable<Result<void, std::string>> desktop_checkout_mount(platform::App app, std::uint64_t id);
async::awaitable<Result<void, std::string>> desktop_checkout_close(platform::App app, std::uint64_t id);
async::awaitable<Result<void, std::string>> desktop_checkout_browser(platform::App app, std::uint64_t id);

}  // namespace orlume::native::commerce
