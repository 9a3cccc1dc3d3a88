/*
 * Takes one request body to its handler and returns the reply. Checks that need no world state
 * come first: readable, right version, known kind. Only then is a turn of the world entered, for
 * the player check and the handler, which share that turn.
 */
#include "route.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "domains/account.hpp"
#include "orlume/protocol/limits.hpp"
#include "orlume/protocol/request.hpp"
#include "replies.hpp"

namespace orlume::stand_in {
namespace {

// The player a command names: its player_id, when it has one and it is given.
std::optional<std::string> named_player(const protocol::Command& command) {
  return std::visit(
      [](const auto& kind) -> std::optional<std::string> {
        // Decided at compile time for each command kind, so kinds without the field still compile.
        if constexpr (requires { kind.player_id; }) {
          return kind.player_id;
        } else {
          return std::nullopt;
        }
      },
      command);
}

bool names_another_player(const protocol::Command& command, World::Turn& world) {
  const std::optional<std::string> named = named_player(command);
  if (!named) return false;
  const std::optional<std::string> signed_in = domains::signed_in_player(world);
  // With nobody signed in, the left side is empty and differs from the given name, so the command
  // is refused. A command that names no player has already passed.
  return signed_in != named;
}

Reply refuse(const Row& row) {
  return answer(row.refuse_player != nullptr ? row.refuse_player()
                                             : rejected(protocol::Problem::invalid_request));
}

}  // namespace

async::awaitable<Reply> route(std::string_view request_body, World& world) {
  auto request = json::read_text<protocol::Request>(request_body);
  if (!request) co_return answer(rejected(protocol::Problem::invalid_request));
  if (request->version != protocol::VERSION)
    co_return answer(rejected(protocol::Problem::incompatible_version));
  const Row* row = row_for(protocol::kind_of(request->command).name);
  if (row == nullptr) co_return answer(rejected(protocol::Problem::invalid_request));

  // The turn lives until the handler has returned, so the player checked is the one it acts for.
  auto turn = co_await world.enter();
  if (names_another_player(request->command, turn)) co_return refuse(*row);
  Visit visit(turn, row->data_file);
  co_return row->handle(request->command, visit);
}

}  // namespace orlume::stand_in
