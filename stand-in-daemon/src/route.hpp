#pragma once
// One request body through the command table: read by the protocol's reader, its player checked
// against the signed-in account, then answered by its kind's handler inside a turn of the world.

#include <string_view>

#include "orlume/core/async/asio.hpp"
#include "table.hpp"
#include "world.hpp"

namespace orlume::stand_in {

// A body that is not a readable request, or a kind without a row, is answered `rejected` with
// "invalid_request"; another protocol version with "incompatible_version"; a player_id that is not
// the signed-in player's with the row's refusal.
async::awaitable<Reply> route(std::string_view request_body, World& world);

}  // namespace orlume::stand_in
