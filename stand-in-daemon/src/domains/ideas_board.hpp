#pragma once
// The ideas board's demo world: seeded ideas (some being made under claims that count down, some
// made into demo games), and what players change while they act: likes, comments, claims, posts
// with uploaded images, edits with revisions and deletions (reports go through the social domain). Handlers
// reach it only inside a world turn, whose mutex guards it like the rest of the world. The board's rules live
// here; the handlers only translate requests and answers.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../table.hpp"
#include "orlume/catalog/game.hpp"
#include "orlume/core/result.hpp"
#include "orlume/ideas/actions.hpp"
#include "orlume/ideas/board.hpp"

namespace orlume::stand_in::domains {

using IdeaProblem = auth::ideas::Problem;
using Clock = std::chrono::system_clock;

struct BoardClaim {
  catalog::IdeaClaim shown;
  std::string player_id;
  Clock::time_point deadline;
};

struct BoardIdea {
  catalog::Idea idea;  // its counts are made when it is shown
  std::string author_id;
  std::uint64_t revision = 1;
  std::vector<catalog::IdeaComment> comments;
  std::vector<BoardClaim> claims;
  std::vector<std::string> made_game_ids;
  std::set<std::string> likers;
  std::uint64_t seeded_likes = 0;
  bool deleted = false;
};

// An uploaded image, served back only by the id handed out for it.
struct StoredImage {
  std::string player_id;
  std::string content_type;
  std::string base64;
  bool posted = false;
};

class IdeasBoard {
 public:
  static constexpr std::size_t DAILY_POSTS = 5;
  static constexpr std::size_t CLAIMS_AT_ONCE = 3;
  static constexpr std::size_t CLAIMS_PER_IDEA = 2;
  static constexpr std::size_t IMAGE_BYTES = 5'242'880;
  static constexpr std::chrono::hours CLAIM_TIME{24 * 7};

  // The world's board, seeded from the catalogue on first use; changes live as long as the world.
  static IdeasBoard& held_by(World::Turn& world, const std::vector<catalog::Game>& catalogue);

  // The visible ideas in the list's order.
  std::vector<catalog::Idea> list(catalog::IdeaSort sort, std::optional<catalog::IdeaStatus> status);
  Result<catalog::IdeaInFull, IdeaProblem> one(const std::string& id,
                                               const std::vector<catalog::Game>& catalogue);

  Result<auth::ideas::Snapshot, IdeaProblem> act(const std::string& player, const std::string& idea_id,
                                                 const auth::ideas::Action& action);
  Result<std::string, IdeaProblem> post(const std::string& player, const auth::ideas::Post& post);
  Result<std::string, IdeaProblem> upload(const std::string& player, const auth::ideas::Image& image);
  std::vector<auth::ideas::MineItem> mine(const std::string& player, auth::ideas::MineList list);
  Result<std::vector<catalog::Game>, IdeaProblem> candidates(const std::string& player,
                                                             const std::string& idea_id,
                                                             const std::vector<catalog::Game>& catalogue);
  const StoredImage* image(const std::string& id) const;

 private:
  explicit IdeasBoard(const std::vector<catalog::Game>& catalogue);
  BoardIdea* find(const std::string& id);
  catalog::Idea shown(const BoardIdea& idea);
  auth::ideas::Snapshot snapshot(const std::string& player, BoardIdea& idea);
  std::optional<IdeaProblem> claim(const std::string& player, BoardIdea& idea,
                                   const std::optional<std::string>& game);
  std::optional<IdeaProblem> link(const std::string& player, BoardIdea& idea, const std::string& claim_id,
                                  const std::string& game_id);
  std::optional<IdeaProblem> edit(const std::string& player, BoardIdea& idea, const auth::ideas::Edit& edit);
  void refresh_claims(BoardIdea& idea);

  std::vector<BoardIdea> ideas_;
  std::map<std::string, StoredImage> images_;
  // The games a player made that may be linked to ideas: the demo studio's.
  std::vector<std::string> studio_games_;
  std::map<std::string, std::string> keys_;  // request key -> what it made, so a retry makes nothing twice
  std::uint64_t made_ = 0;
};

// An uploaded image as a data: URL, when its id was handed out and fits in one reply (ideas.cpp).
std::optional<std::string> idea_image(Visit& visit, const std::string& id);

// A problem code named by the text, for the scenario that refuses with it.
std::optional<IdeaProblem> problem_named(const std::string& text);

}  // namespace orlume::stand_in::domains
