#pragma once
// desktop_social: the page's one road to the daemon's social domain. It forwards one request for
// one player and answers the daemon's reply, or its problem code, or "unavailable".

#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/social/action.hpp"
#include "orlume/social/reply.hpp"

namespace orlume::native::social {

async::awaitable<Result<orlume::auth::social::Reply, daemon::PageError>> desktop_social(
    platform::App app, std::string player_id, orlume::auth::social::Action action);

// The product-analytics event a request gives once the daemon has answered it with a reply: five
// kinds record one; every other kind nothing.
void record_social_event(const platform::App& app, const orlume::auth::social::Action& action);

}  // namespace orlume::native::social
