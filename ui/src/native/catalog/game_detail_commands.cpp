// One game's store page: its detail, its comments and its update history.

#include "orlume/catalog/protocol.hpp"
#include "orlume/native/catalog/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::catalog {

namespace {

namespace kinds = orlume::catalog;

// Failures of this read and of the two below carry a sentence meant for the player; these families
// name no rejection type, unlike the game-page ones.
constexpr daemon::Family<kinds::response::GameDetail> DETAIL{.otherwise =
                                                                 "This game\u2019s page couldn\u2019t load."};
constexpr daemon::Family<kinds::response::GameComments> COMMENTS{.otherwise = "Comments couldn\u2019t load."};
constexpr daemon::Family<kinds::response::GameUpdates> UPDATES{
    .otherwise = "Updates couldn\u2019t load right now. Try again in a moment."};

}  // namespace

// Not a coroutine itself: it hands back the awaitable that request_member makes, so both strings
// are moved into the command before this call returns. An empty player_id is passed on as it is.
async::awaitable<Result<records::Detail, PageError>> desktop_game_detail(
    std::string game, std::optional<std::string> player_id) {
  return daemon::request_member(
      DETAIL, kinds::command::GameDetail{.game = std::move(game), .player_id = std::move(player_id)},
      &kinds::response::GameDetail::detail);
}

async::awaitable<Result<records::Comments, PageError>> desktop_game_comments(
    std::string game, records::CommentsQuery query, std::optional<std::string> player_id) {
  // The member pointer picks the comments out of the reply, so the caller gets that member and not
  // the whole response.
  return daemon::request_member(
      COMMENTS,
      kinds::command::GameComments{
          .game = std::move(game), .query = std::move(query), .player_id = std::move(player_id)},
      &kinds::response::GameComments::comments);
}

// No position is kept here between calls: the caller brings the cursor each time, and it goes to
// the daemon unread.
async::awaitable<Result<records::UpdateHistory, PageError>> desktop_game_updates(
    std::string game, std::optional<std::string> cursor, std::optional<std::string> player_id) {
  return daemon::request_member(
      UPDATES,
      kinds::command::GameUpdates{
          .game = std::move(game), .cursor = std::move(cursor), .player_id = std::move(player_id)},
      &kinds::response::GameUpdates::updates);
}

}  // namespace orlume::native::catalog
