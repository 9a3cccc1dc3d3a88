#pragma once
// desktop_update, the page's one command for self-update: "status" answers the current offer,
// "retry" checks now (without the schedule's throttle), "restart" installs the ready package and
// relaunches into it, unless a game may be running.

#include <optional>
#include <string_view>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/result.hpp"
#include "orlume/native/update/available.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::update {

enum class Action { status, restart, retry };

enum class Problem {
  // Nothing could be installed: no ready update, a failed check, or a failed install.
  unavailable,
  // A game may be running; the update stays ready.
  game_running,
};

constexpr auto describe(json::tag<Action>) {
  return json::enumeration<Action>(
      "native::update::Action", json::single_key_form, json::named(Action::status, "status"),
      json::named(Action::restart, "restart"), json::named(Action::retry, "retry"));
}
constexpr auto describe(json::tag<Problem>) {
  return json::enumeration<Problem>("native::update::Problem", json::lenient,
                                    json::named(Problem::unavailable, "unavailable"),
                                    json::named(Problem::game_running, "game_running"));
}

using UpdateReply = Result<std::optional<Available>, Problem>;

async::awaitable<UpdateReply> desktop_update(platform::App app, Action action);

// Installs the ready offer and asks for the event loop to end and the installed program to start.
// None once the restart is under way.
async::awaitable<Result<void, Problem>> restart(platform::App app);

// Whether a game may be running: the daemon's library reports an item whose launch is not "idle",
// or the daemon cannot tell. No daemon at all means no game.
async::awaitable<bool> game_running();

}  // namespace orlume::native::update
