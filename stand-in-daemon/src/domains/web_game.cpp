// Web games: the launch of a demo catalogue game published for the web, at its page on the
// web-game host. Other games have no web launch.

#include <algorithm>
#include <string>

#include "catalog_listing.hpp"
#include "domains.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/demo_website.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

// Where a web game's page is: a demo build's stand-in website serves a small demo game for each; other
// builds name the platform's web-game host, which a test never loads.
std::string launch_address(const catalog::Game& game) {
  if (const auto* demo = demo_website::website()) return std::string(demo->origin) + "/g/" + game.id + "/";
  return "https://" + game.slug.value_or(game.id) + ".play.orlume.games/g/" + game.id + "/";
}

const catalog::Game* web_game_named(const Visit& visit, const std::string& id) {
  const auto* seeded = visit.state() ? std::get_if<catalog::response::Catalog>(visit.state()) : nullptr;
  if (seeded == nullptr) return nullptr;
  for (const catalog::Game& game : seeded->page.items) {
    if (game.id == id && std::ranges::find(game.platforms, "web") != game.platforms.end()) return &game;
  }
  return nullptr;
}

Reply launch(const library::command::WebGame& asked, Visit& visit) {
  const catalog::Game* game = web_game_named(visit, asked.game_id);
  if (game == nullptr) return answer(game_page_rejected(auth::game_page::Problem::not_found));
  return answer(library::response::WebGame{protocol::VERSION,
                                           {.player_id = asked.player_id,
                                            .game_id = game->id,
                                            .title = game->title,
                                            .url = launch_address(*game)}});
}

}  // namespace

std::span<const Row> web_game_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::WebGame, &launch>(CATALOG_DATA, &game_page_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
