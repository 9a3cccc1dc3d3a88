// What players mark on the store: saves, likes and comments on a game's page, the saved games, and
// discovery queues.

#include <algorithm>
#include <string>
#include <vector>

#include "catalog_handlers.hpp"
#include "catalog_listing.hpp"
#include "catalog_store.hpp"
#include "orlume/catalog/protocol.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace marks = orlume::auth::game_page;
using catalog::Game;

// An upper bound: a queue is shorter when fewer games pass the tests in discovery.
constexpr std::size_t QUEUE_LENGTH = 6;

// The like count comes from the store, over all players, while saved and liked come from this
// player's own sets.
marks::Snapshot snapshot(CatalogStore& store, const std::string& player, const Game& game) {
  PlayerMarks& mine = store.marks(player);
  return {.player_id = player,
          .game_id = game.id,
          .saved = mine.saved.contains(game.id),
          .liked = mine.liked.contains(game.id),
          .likes = store.likes(game)};
}

// Save and like carry the wanted state instead of toggling it, so a repeated request changes
// nothing. An action of another kind passes through untouched, and the snapshot that follows is
// then a plain read.
void apply(CatalogStore& store, const std::string& player, const Game& game, const marks::Action& action) {
  PlayerMarks& mine = store.marks(player);
  if (const auto* save = std::get_if<marks::Save>(&action)) {
    if (save->saved)
      mine.saved.insert(game.id);
    else
      mine.saved.erase(game.id);
  } else if (const auto* like = std::get_if<marks::Like>(&action)) {
    // The shared count may move only when this player's set changes. Liking twice inserts once and
    // adds 1 once; without this test the second like would count again.
    const bool was = mine.liked.contains(game.id);
    if (like->liked && !was) mine.liked.insert(game.id), store.like(game.id, 1);
    if (!like->liked && was) mine.liked.erase(game.id), store.like(game.id, -1);
  } else if (const auto* comment = std::get_if<marks::Comment>(&action)) {
    // The key is remembered per player. Insert reports false for a key seen before, so a resent
    // comment is dropped without an error.
    if (!mine.comment_keys.insert(comment->key).second) return;
    auto& comments = store.comments(game);
    // Goes in at the front, which keeps the newest first for game_comments when it doesn't sort by
    // score.
    comments.insert(comments.begin(), catalog::GameComment{.id = game.id + "-posted-" +
                                                                 std::to_string(store.next_comment_number()),
                                                           .author = "Demo Player",
                                                           .body = comment->body,
                                                           .score = 0,
                                                           .reply_count = 0,
                                                           .created_at = "2026-12-16T12:00:00Z",
                                                           .edited = false});
  }
}

}  // namespace

Reply game_page(const catalog::command::GamePage& asked, Visit& visit) {
  const Game* game = game_named(visit, asked.game_id);
  // The id has to match exactly: a game that game_named returns under a different id is refused
  // here.
  if (game == nullptr || game->id != asked.game_id)
    return answer(game_page_rejected(marks::Problem::not_found));
  CatalogStore& store = CatalogStore::held_by(visit.world());
  // Has to run before the snapshot, so the reply shows the marks as the action left them.
  apply(store, asked.player_id, *game, asked.action);
  return answer(catalog::response::GamePage{protocol::VERSION, snapshot(store, asked.player_id, *game)});
}

Reply saved_games(const catalog::command::SavedGames& asked, Visit& visit) {
  const PlayerMarks& mine = CatalogStore::held_by(visit.world()).marks(asked.player_id);
  marks::SavedGames saved{
      .player_id = asked.player_id, .game_ids = {}, .account_game_ids = {}, .complete = true};
  // Walking the catalogue instead of the saved set gives the ids in catalogue order and leaves out
  // saved ids the catalogue doesn't hold.
  for (const Game& game : catalogue(visit)) {
    if (mine.saved.contains(game.id)) saved.game_ids.push_back(game.id);
  }
  return answer(catalog::response::SavedGames{protocol::VERSION, std::move(saved)});
}

Reply discovery(const catalog::command::Discovery& asked, Visit& visit) {
  CatalogStore& store = CatalogStore::held_by(visit.world());
  if (const auto* feedback = std::get_if<marks::Feedback>(&asked.action)) {
    auto queue = store.queues().find(feedback->queue_id);
    if (queue == store.queues().end()) return answer(game_page_rejected(marks::Problem::not_found));
    // Feedback takes the game out of the stored queue. An id that isn't in it removes nothing, and
    // the queue is answered as it stands.
    std::erase(queue->second, feedback->game_id);
    return answer(
        catalog::response::Discovery{protocol::VERSION, {asked.player_id, queue->first, queue->second}});
  }
  std::vector<std::string> games;
  // The id is needed before the games are picked, because it is part of each draw below.
  const std::string queue_id = "queue-" + std::to_string(store.next_queue());
  for (const Game& game : catalogue(visit)) {
    // The draw joins the queue id and the game id, so a game left out of one queue may turn up in
    // the next. Once six games are in, the size test stops further additions.
    if (games.size() < QUEUE_LENGTH && !game.upcoming && stable_number(queue_id + game.id, 4) == 0 &&
        !store.marks(asked.player_id).saved.contains(game.id))
      games.push_back(game.id);
  }
  // Stored as a copy before the list is moved into the reply; later feedback edits this copy.
  store.queues()[queue_id] = games;
  return answer(
      catalog::response::Discovery{protocol::VERSION, {asked.player_id, queue_id, std::move(games)}});
}

}  // namespace orlume::stand_in::domains
