#pragma once
// A published web game's launch, as the daemon answers it, and the rule that keeps the game's
// window on the game: only navigations to the launch's origin, under its path, without
// credentials.

#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/core/url.hpp"

namespace orlume::auth::web_game {

struct Launch {
  std::string player_id;
  std::string game_id;
  std::string title;
  std::string url;  // parsed where it is used, not when read
};

constexpr auto describe(json::tag<Launch>) {
  return json::record<Launch>("auth::web_game::Launch", json::lenient,
                              json::member("playerId", &Launch::player_id),
                              json::member("gameId", &Launch::game_id), json::member("title", &Launch::title),
                              json::member("url", &Launch::url));
}

// Whether the game window of `launch` may navigate to `target`. Parses the launch address afresh;
// one that does not parse admits nothing.
[[nodiscard]] bool allows_navigation(const Launch& launch, const url::Url& target);

}  // namespace orlume::auth::web_game
