// The catalogue, store front and game pages: the store's rows, and pages of the seeded catalogue.
// Each part of the store answers from its own file (catalog_handlers.hpp).

#include <string>
#include <vector>

#include "../replies.hpp"
#include "catalog_handlers.hpp"
#include "catalog_listing.hpp"
#include "domains.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::stand_in::domains {
namespace {

using catalog::Game;

constexpr std::size_t CATALOG_PAGE = 24;

bool on_shelf(const Game& game, catalog::Shelf shelf) {
  switch (shelf) {
    case catalog::Shelf::in_development:
      return game.in_development;
    case catalog::Shelf::discounted:
      return game.price && game.price->discount_percent > 0;
    case catalog::Shelf::under_ten:
      return game.price && game.price->final_minor < 1000;
  }
  return false;
}

Reply catalog_page(const catalog::command::Catalog& asked, Visit& visit) {
  std::vector<Game> games;
  for (const Game& game : catalogue(visit)) {
    if (asked.shelf ? on_shelf(game, *asked.shelf) : !game.in_development) games.push_back(game);
  }
  const std::string listing = "catalog/" + (asked.shelf ? json::write(*asked.shelf).value_or("") : "all");
  const auto offset = offset_of(asked.cursor, listing, games.size(), CATALOG_PAGE);
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  return answer(
      catalog::response::Catalog{protocol::VERSION,
                                 {.items = slice(games, *offset, CATALOG_PAGE),
                                  .next_cursor = next_cursor(listing, *offset, CATALOG_PAGE, games.size())}});
}

}  // namespace

std::span<const Row> catalog_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Catalog, &catalog_page>(CATALOG_DATA),
      row<protocol::Command::Artwork, &artwork>(CATALOG_DATA),
      row<protocol::Command::GameDetail, &game_detail>(CATALOG_DATA),
      row<protocol::Command::GameComments, &game_comments>(CATALOG_DATA),
      row<protocol::Command::GameUpdates, &game_updates>(CATALOG_DATA),
      row<protocol::Command::GamePage, &game_page>(CATALOG_DATA, &game_page_sign_in_required),
      row<protocol::Command::SavedGames, &saved_games>(CATALOG_DATA, &game_page_sign_in_required),
      row<protocol::Command::Discovery, &discovery>(CATALOG_DATA, &game_page_sign_in_required),
      row<protocol::Command::FrontPage, &front_page>(CATALOG_DATA, &game_page_sign_in_required),
      row<protocol::Command::StoreEvents, &store_events>(CATALOG_DATA, &game_page_sign_in_required),
      row<protocol::Command::Remix, &remix>(CATALOG_DATA, &game_page_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
