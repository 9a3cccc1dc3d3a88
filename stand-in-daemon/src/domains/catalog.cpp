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

namespace kinds = orlume::catalog;
using catalog::Game;

constexpr std::size_t PAGE_SIZE = 24;

bool on_shelf(const Game& game, kinds::Shelf shelf) {
  switch (shelf) {
    case kinds::Shelf::in_development:
      return game.in_development;
    case kinds::Shelf::discounted:
      return game.price && game.price->discount_percent > 0;
    case kinds::Shelf::under_ten:
      return game.price && game.price->final_minor < 1000;
  }
  return false;
}

Reply catalog_page(const protocol::Command& command, Visit& visit) {
  const auto& asked = std::get<kinds::command::Catalog>(command);
  std::vector<Game> games;
  for (const Game& game : catalogue(visit)) {
    if (asked.shelf ? on_shelf(game, *asked.shelf) : !game.in_development) games.push_back(game);
  }
  const std::string listing = "catalog/" + (asked.shelf ? json::write(*asked.shelf).value_or("") : "all");
  const auto offset = offset_of(asked.cursor, listing, games.size(), PAGE_SIZE);
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  return answer(
      kinds::response::Catalog{protocol::VERSION,
                               {.items = slice(games, *offset, PAGE_SIZE),
                                .next_cursor = next_cursor(listing, *offset, PAGE_SIZE, games.size())}});
}

constexpr std::string_view DATA = CATALOG_DATA;

constexpr Row ROWS[] = {
    {.kind = "catalog", .handle = &catalog_page, .data_file = DATA},
    {.kind = "artwork", .handle = &artwork, .data_file = DATA},
    {.kind = "game_detail", .handle = &game_detail, .data_file = DATA},
    {.kind = "game_comments", .handle = &game_comments, .data_file = DATA},
    {.kind = "game_updates", .handle = &game_updates, .data_file = DATA},
    {.kind = "game_page", .handle = &game_page, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "saved_games", .handle = &saved_games, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "discovery", .handle = &discovery, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "front_page", .handle = &front_page, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "store_events", .handle = &store_events, .data_file = DATA, .refuse_player = &sign_in_required},
    {.kind = "remix", .handle = &remix, .data_file = DATA, .refuse_player = &sign_in_required},
};

}  // namespace

std::span<const Row> catalog_rows() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
