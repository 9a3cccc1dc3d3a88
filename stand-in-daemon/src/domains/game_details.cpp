// One game's store page: its detail, its comments and its update history, derived from its id
// (catalog_store.cpp) with the comments players posted since.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../replies.hpp"
#include "catalog_handlers.hpp"
#include "catalog_listing.hpp"
#include "catalog_store.hpp"
#include "orlume/catalog/protocol.hpp"

namespace orlume::stand_in::domains {
namespace {

// Goes to offset_of, slice and next_cursor alike, so the cursor handed out and the items cut agree
// on where a page starts.
constexpr std::size_t COMMENTS_PAGE = 5;
constexpr std::size_t UPDATES_PAGE = 3;

}  // namespace

Reply game_detail(const catalog::command::GameDetail& asked, Visit& visit) {
  const catalog::Game* game = game_named(visit, asked.game);
  // A game that can't be found is an invalid request on these three pages, while game_page in
  // game_marks.cpp answers not_found.
  if (game == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  return answer(catalog::response::GameDetail{
      protocol::VERSION, CatalogStore::held_by(visit.world()).detail(*game, catalogue(visit))});
}

Reply game_comments(const catalog::command::GameComments& asked, Visit& visit) {
  const catalog::Game* game = game_named(visit, asked.game);
  if (game == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  CatalogStore& store = CatalogStore::held_by(visit.world());
  // A comment's replies, or the top-level comments; a parent that is none of the game's is refused.
  std::vector<catalog::GameComment> comments;
  if (asked.query.parent) {
    auto replies = store.replies(*game, *asked.query.parent);
    if (!replies) return answer(rejected(protocol::Problem::invalid_request));
    comments = std::move(*replies);
  } else {
    comments = store.comments(*game);
  }
  const bool top = asked.query.sort == catalog::CommentSort::top;
  // Sorts this handler's own copy, highest score first, and leaves the store's order alone. Equal
  // scores keep that order: 3, 7, 3 becomes 7, 3, 3 with the two threes as they were. Without top,
  // the store's order stands, where newly posted comments are at the front.
  if (top) std::ranges::stable_sort(comments, std::greater<>{}, &catalog::GameComment::score);
  // Names the exact list being paged. Replies to c1 on game g1, sorted by top, are
  // g1/replies/c1/comments/top, so each mix of game, parent and sort has a name of its own.
  const std::string listing = game->id + (asked.query.parent ? "/replies/" + *asked.query.parent : "") +
                              (top ? "/comments/top" : "/comments/new");
  const auto offset = offset_of(asked.query.cursor, listing, comments.size(), COMMENTS_PAGE);
  // A cursor that yields no offset is refused rather than answered with the first page.
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  // The total counts the whole list, not the page.
  return answer(catalog::response::GameComments{
      protocol::VERSION,
      {.total = comments.size(),
       .items = slice(comments, *offset, COMMENTS_PAGE),
       .next_cursor = next_cursor(listing, *offset, COMMENTS_PAGE, comments.size())}});
}

Reply game_updates(const catalog::command::GameUpdates& asked, Visit& visit) {
  const catalog::Game* game = game_named(visit, asked.game);
  if (game == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  const std::vector<catalog::Update> updates = CatalogStore::held_by(visit.world()).updates(*game);
  const std::string listing = game->id + "/updates";
  // Updates are paged in the order the store gives them.
  const auto offset = offset_of(asked.cursor, listing, updates.size(), UPDATES_PAGE);
  if (!offset) return answer(rejected(protocol::Problem::invalid_request));
  return answer(catalog::response::GameUpdates{
      protocol::VERSION,
      {.items = slice(updates, *offset, UPDATES_PAGE),
       .next_cursor = next_cursor(listing, *offset, UPDATES_PAGE, updates.size())}});
}

}  // namespace orlume::stand_in::domains
