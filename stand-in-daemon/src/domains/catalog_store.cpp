/*
 * Combines numbers and texts derived from a game's id with the changes players make. Comments are
 * seeded on first use and then kept, likes are a derived base plus a stored change, and replies
 * and updates are derived anew on each call.
 */
#include "catalog_store.hpp"

#include <algorithm>

#include "catalog_derivation.hpp"

namespace orlume::stand_in::domains {

std::uint64_t stable_number(const std::string& text, std::uint64_t limit) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (const char c : text) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return limit == 0 ? 0 : hash % limit;
}

CatalogStore& CatalogStore::held_by(World::Turn& world) {
  return world.model<CatalogStore>();
}

std::uint64_t CatalogStore::likes(const catalog::Game& game) const {
  const auto change = like_changes_.find(game.id);
  const std::int64_t total = static_cast<std::int64_t>(stable_number(game.id + "/likes", 5000)) +
                             (change == like_changes_.end() ? 0 : change->second);
  // Clamped because a negative total would become a huge unsigned number.
  return total < 0 ? 0 : static_cast<std::uint64_t>(total);
}

std::vector<catalog::GameComment>& CatalogStore::comments(const catalog::Game& game) {
  auto found = comments_.find(game.id);
  // Seeding happens once per game, so comments added to the returned list are kept.
  if (found == comments_.end()) found = comments_.emplace(game.id, seeded_comments(game)).first;
  return found->second;
}

std::optional<std::vector<catalog::GameComment>> CatalogStore::replies(const catalog::Game& game,
                                                                       const std::string& comment_id) {
  const auto& all = comments(game);
  const auto comment = std::ranges::find(all, comment_id, &catalog::GameComment::id);
  // No such comment gives nullopt; a comment without replies gives an empty list.
  if (comment == all.end()) return std::nullopt;
  return seeded_replies(*comment);
}

std::vector<catalog::Update> CatalogStore::updates(const catalog::Game& game) const {
  return derived_updates(game);
}

catalog::Detail CatalogStore::detail(const catalog::Game& game, const std::vector<catalog::Game>& catalogue) {
  return derived_detail(game, catalogue, comments(game), likes(game));
}

}  // namespace orlume::stand_in::domains
