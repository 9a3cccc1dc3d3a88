#pragma once
// What every store handler reads the seeded catalogue through: the games, one game by id or slug,
// the store's rejection, and paging. A later page's cursor is handed out with the page before it and
// looked up by equality among those handed out.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "../table.hpp"
#include "data_files.hpp"
#include "orlume/catalog/game.hpp"
#include "orlume/catalog/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {

// The seeded catalogue; empty while the domain is not seeded.
const std::vector<catalog::Game>& catalogue(const Visit& visit);
// The game with this id or slug, or nullptr.
const catalog::Game* game_named(const Visit& visit, const std::string& id_or_slug);

protocol::Response game_page_rejected(auth::game_page::Problem problem);
protocol::Response game_page_sign_in_required();

// The offset whose cursor this is, among the listing's; nullopt for a cursor never handed out.
std::optional<std::size_t> offset_of(const std::optional<std::string>& cursor, const std::string& listing,
                                     std::size_t size, std::size_t page);
// The cursor of the page after the one at `offset`, or nullopt after the last.
std::optional<std::string> next_cursor(const std::string& listing, std::size_t offset, std::size_t page,
                                       std::size_t size);

template <typename T>
std::vector<T> slice(const std::vector<T>& items, std::size_t offset, std::size_t page) {
  const auto begin = items.begin() + static_cast<std::ptrdiff_t>(std::min(offset, items.size()));
  const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(offset + page, items.size()));
  return {begin, end};
}

}  // namespace orlume::stand_in::domains
