/*
 * Hands over the pending link and builds production game page addresses. Taking the link empties
 * its slot under the mutex, so one stored link is given out once.
 */
#include "orlume/native/links/commands.hpp"

#include "orlume/environment/environment.hpp"

namespace orlume::native {

std::optional<link::Link> desktop_take_link(Desktop& desktop) {
  std::lock_guard lock(desktop.pending_link_mutex);
  return std::exchange(desktop.pending_link, std::nullopt);
}

Result<std::string, std::string> desktop_game_link(std::string game) {
  auto page = environment::Environment(environment::Environment::Production).game_page(game, false);
  if (!page) return fail(std::string(NO_GAME_PAGE));
  return std::move(*page);
}

}  // namespace orlume::native
