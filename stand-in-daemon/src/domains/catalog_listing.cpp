/*
 * Finds games in the seeded catalogue and pages through lists with text cursors made of a listing
 * name and an offset. next_cursor writes a cursor and offset_of recognises it by rebuilding the
 * candidates, so both need the same listing name and page size.
 */
#include "catalog_listing.hpp"

namespace orlume::stand_in::domains {
namespace {

std::string cursor_at(const std::string& listing, std::size_t offset) {
  return listing + "/" + std::to_string(offset);
}

}  // namespace

const std::vector<catalog::Game>& catalogue(const Visit& visit) {
  // A static empty list lets the function return a reference even when nothing is seeded.
  static const std::vector<catalog::Game> none;
  const auto* seeded = visit.state() ? std::get_if<catalog::response::Catalog>(visit.state()) : nullptr;
  return seeded ? seeded->page.items : none;
}

const catalog::Game* game_named(const Visit& visit, const std::string& id_or_slug) {
  for (const catalog::Game& game : catalogue(visit)) {
    if (game.id == id_or_slug || game.slug == id_or_slug) return &game;
  }
  return nullptr;
}

protocol::Response game_page_rejected(auth::game_page::Problem problem) {
  return catalog::response::GamePageRejected{protocol::VERSION, problem};
}

protocol::Response game_page_sign_in_required() {
  return game_page_rejected(auth::game_page::Problem::sign_in_required);
}

std::optional<std::size_t> offset_of(const std::optional<std::string>& cursor, const std::string& listing,
                                     std::size_t size, std::size_t page) {
  if (!cursor) return 0;
  // Starting at page means a cursor for offset 0 is refused. Twelve items in pages of 5 accept
  // only 5 and 10. The page must be above zero for the loop to advance.
  for (std::size_t offset = page; offset < size; offset += page) {
    if (cursor_at(listing, offset) == *cursor) return offset;
  }
  return std::nullopt;
}

std::optional<std::string> next_cursor(const std::string& listing, std::size_t offset, std::size_t page,
                                       std::size_t size) {
  if (offset + page >= size) return std::nullopt;
  return cursor_at(listing, offset + page);
}

}  // namespace orlume::stand_in::domains
