#pragma once
// What the demo derives from a game's id, the same on every run: its seeded comments and their
// replies, its update
// history and its detail (studio, credits, rating, plays, more from the studio).

#include <cstdint>
#include <vector>

#include "orlume/catalog/detail.hpp"
#include "orlume/catalog/game.hpp"

namespace orlume::stand_in::domains {

// Newest first.
std::vector<catalog::GameComment> seeded_comments(const catalog::Game& game);
// A seeded comment's replies, oldest first: as many as its reply count.
std::vector<catalog::GameComment> seeded_replies(const catalog::GameComment& comment);
// Newest first.
std::vector<catalog::Update> derived_updates(const catalog::Game& game);
// The detail, with the game's comments as they stand (newest first) and its likes.
catalog::Detail derived_detail(const catalog::Game& game, const std::vector<catalog::Game>& catalogue,
                               const std::vector<catalog::GameComment>& comments, std::uint64_t likes);

}  // namespace orlume::stand_in::domains
