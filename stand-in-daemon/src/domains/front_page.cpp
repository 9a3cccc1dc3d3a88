// The store front: four rows served for the library's computer, and store events (logged only).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalog_handlers.hpp"
#include "catalog_listing.hpp"
#include "catalog_store.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/library/protocol.hpp"

namespace orlume::stand_in::domains {
namespace {

using catalog::Game;

auth::front_page::Row row_of(std::string key, std::string kind, std::string title,
                             std::optional<std::string> tag, const std::vector<Game>& games, auto keep) {
  auth::front_page::Row row{std::move(key), std::move(kind), std::move(title), std::move(tag), {}};
  for (const Game& game : games) {
    if (row.items.size() < 12 && game.home_eligible && keep(game)) row.items.push_back(game);
  }
  return row;
}

// The featured mod as the store front serves it among its games: a card the page's mods table also
// lists, whose image the page ships.
Game featured_mod_card() {
  return Game{.id = "mod:quillmere",
              .title = "QuillMere",
              .subtitle = "Team Fortress 2 × Source SDK Base 2013 Multiplayer",
              .description = "A hand-drawn arena where every class writes its own rules.",
              .tags = {"Action", "Shooter", "Multiplayer"},
              .platforms = {"windows"},
              .access_model = "free",
              .artwork = "/mods/quillmere.png"};
}

// The platform the front page is made for: the library's computer, Linux while it names none.
std::string front_page_platform(Visit& visit) {
  const protocol::Response* state = visit.world().state(LIBRARY_DATA);
  const auto* reply = state != nullptr ? std::get_if<library::response::Library>(state) : nullptr;
  if (reply == nullptr || !reply->library.target) return "linux";
  return *reply->library.target == acquisition::Target::windows_amd64 ? "windows" : "macos";
}

}  // namespace

Reply front_page(Visit& visit) {
  const std::vector<Game>& games = catalogue(visit);
  auth::front_page::FrontPage page{
      .lineup_id = "lineup-demo",
      .served_id = "fps_demo_" + std::to_string(CatalogStore::held_by(visit.world()).next_serving()),
      .platform = front_page_platform(visit),
      .rows = {}};
  page.rows.push_back(row_of("featured", "featured", "Featured", std::nullopt, games, [](const Game& game) {
    return game.art.key_art && !game.upcoming && game.early_access;
  }));
  // The page shows it as a mod hero where it plays: on Windows.
  auto& featured = page.rows.front().items;
  featured.insert(featured.begin(), featured_mod_card());
  if (featured.size() > 12) featured.pop_back();
  page.rows.push_back(row_of("new", "catalog", "New and noteworthy", std::nullopt, games,
                             [](const Game& game) { return !game.upcoming && !game.in_development; }));
  page.rows.push_back(row_of("tag-puzzle", "tag", "Puzzles to unwind", "puzzle", games, [](const Game& game) {
    return std::ranges::find(game.tags, "puzzle") != game.tags.end();
  }));
  page.rows.push_back(row_of("coming-soon", "catalog", "Coming soon", std::nullopt, games,
                             [](const Game& game) { return game.upcoming; }));
  return answer(catalog::response::FrontPage{protocol::VERSION, std::move(page)});
}

// The batch is in the request log; the demo keeps no tally of its own.
Reply store_events(Visit&) {
  return answer(catalog::response::StoreEvents{protocol::VERSION});
}

}  // namespace orlume::stand_in::domains
