#pragma once
// The task that turns the first page of inbox notices into desktop notifications.

#include <optional>
#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::integration {

// Runs alone under the tracker's lock, across its daemon request. Without a player it forgets the
// seen notices (sign-out), so the next player's first page is a baseline again.
async::awaitable<void> post_inbox_alerts(platform::App app, std::optional<std::string> player_id);

}  // namespace orlume::native::integration
