#pragma once
// The assistant's commands. desktop_assistant relays one request (status, a thread, clearing the
// history) and answers the daemon's reply or its problem code. desktop_assistant_turn runs one
// streamed turn on a connection of its own, relaying each event to the page's channel in order,
// and answers null once a final event has been relayed, or a problem code ("unavailable" for every
// failure the daemon did not name, a stop, a newer turn and the turn's time limit).
// desktop_assistant_stop stops the turn with that key, or remembers the key for the next start.

#include <functional>
#include <string>

#include "orlume/assistant/requests.hpp"
#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/assistant/turns.hpp"
#include "orlume/native/daemon/request.hpp"
#include "orlume/native/kit/push.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/platform/channel.hpp"

namespace orlume::native::assistant {

using daemon::PageError;
namespace records = orlume::auth::assistant;

// The channel the page hands desktop_assistant_turn, which hears each event of the turn.
inline constexpr PageChannel<records::TurnEvent> TURN_CHANNEL{"desktop_assistant_turn", "onEvent"};

async::awaitable<Result<records::Reply, PageError>> desktop_assistant(std::string player_id,
                                                                      records::Action action);

async::awaitable<Result<void, records::Problem>> desktop_assistant_turn(platform::App app,
                                                                        std::string player_id,
                                                                        records::TurnRequest turn,
                                                                        platform::Channel on_event,
                                                                        std::reference_wrapper<Turns> turns);

void desktop_assistant_stop(std::string key, std::reference_wrapper<Turns> turns);

// Hands one event's JSON text to the page; false when it could not.
using Relay = std::function<bool(std::string)>;

// One turn on one control connection: connects and sends within `open_limit`, then relays every
// event until "done" or "error" (success), a rejection (its problem) or any failure ("unavailable").
async::awaitable<Result<void, records::Problem>> forward(std::string player_id, records::TurnRequest turn,
                                                         Relay relay,
                                                         std::chrono::steady_clock::duration open_limit);

}  // namespace orlume::native::assistant
