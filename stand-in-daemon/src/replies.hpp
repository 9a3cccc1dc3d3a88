#pragma once
// The protocol's own rejection, and the bytes each reply goes out as under the chosen scenario.

#include <string>

#include "orlume/protocol/problem.hpp"
#include "orlume/protocol/response.hpp"
#include "scenario.hpp"

namespace orlume::stand_in {

// `rejected` with the code: what an unreadable request, another version, or a kind or action the
// stand-in does not serve is answered.
protocol::Response rejected(protocol::Problem code);

// One reply as frame bytes, spoiled the way the scenario asks.
std::string frame_bytes(const protocol::Response& reply, Scenario scenario);

}  // namespace orlume::stand_in
