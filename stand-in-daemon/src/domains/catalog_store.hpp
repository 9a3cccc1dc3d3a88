#pragma once
// The store's demo world beyond the seeded catalogue: what players change while they act (saved
// games, likes, comments, discovery queues), over what catalog_derivation.cpp derives from each game.
// Handlers reach it only inside a world turn, whose mutex guards it like the rest of the world.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../world.hpp"
#include "orlume/catalog/detail.hpp"
#include "orlume/catalog/game.hpp"

namespace orlume::stand_in::domains {

struct PlayerMarks {
  std::set<std::string> saved;
  std::set<std::string> liked;
  // Comment retry keys already posted, so a retried comment is posted once.
  std::set<std::string> comment_keys;
};

class CatalogStore {
 public:
  // The world's store: changes live as long as the world, reached through its turn.
  static CatalogStore& held_by(World::Turn& world);

  PlayerMarks& marks(const std::string& player) { return marks_[player]; }
  std::uint64_t likes(const catalog::Game& game) const;
  void like(const std::string& game_id, int change) { like_changes_[game_id] += change; }

  // Newest first: the seeded comments of the game and those posted since.
  std::vector<catalog::GameComment>& comments(const catalog::Game& game);
  // The replies to one of the game's comments, oldest first; nullopt for no comment of the game.
  std::optional<std::vector<catalog::GameComment>> replies(const catalog::Game& game,
                                                           const std::string& comment_id);
  std::vector<catalog::Update> updates(const catalog::Game& game) const;
  catalog::Detail detail(const catalog::Game& game, const std::vector<catalog::Game>& catalogue);

  std::uint64_t next_comment_number() { return ++comments_posted_; }
  std::uint64_t next_serving() { return ++servings_; }
  std::uint64_t next_queue() { return ++queues_; }
  // The queue ids handed out, with their games.
  std::map<std::string, std::vector<std::string>>& queues() { return queue_games_; }

 private:
  std::map<std::string, PlayerMarks> marks_;
  std::map<std::string, std::int64_t> like_changes_;
  std::map<std::string, std::vector<catalog::GameComment>> comments_;
  std::map<std::string, std::vector<std::string>> queue_games_;
  std::uint64_t comments_posted_ = 0;
  std::uint64_t servings_ = 0;
  std::uint64_t queues_ = 0;
};

// A number from 0 to limit - 1 that depends only on the text, the same on every run.
std::uint64_t stable_number(const std::string& text, std::uint64_t limit);

}  // namespace orlume::stand_in::domains
