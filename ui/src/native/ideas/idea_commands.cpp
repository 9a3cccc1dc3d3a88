// The ideas board's three commands over the one request helper.

#include "orlume/ideas/protocol.hpp"
#include "orlume/native/ideas/commands.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::native::ideas {

namespace {

namespace kinds = orlume::ideas;

// The only one of the three families with its own `otherwise` sentence, and the only one without
// IdeaRejected among its responses.
constexpr daemon::Family<kinds::response::Ideas> IDEAS{
    .otherwise = "Ideas couldn\u2019t load. Try again in a moment."};
constexpr daemon::Family<kinds::response::Idea, kinds::response::IdeaRejected> IDEA{};
constexpr daemon::Family<kinds::response::IdeaBoard, kinds::response::IdeaRejected> IDEA_BOARD{};

}  // namespace

// Not a coroutine itself: it moves the query into the command and returns the awaitable of
// request_member. The deadlines go along by reference, so they must outlive that awaitable.
async::awaitable<Result<orlume::catalog::IdeasReply, PageError>> desktop_ideas(
    orlume::catalog::IdeasQuery query, std::reference_wrapper<daemon::Deadlines> deadlines) {
  return daemon::request_member(IDEAS, kinds::command::Ideas{.query = std::move(query)},
                                &kinds::response::Ideas::reply, deadlines);
}

// Player, idea and action are taken by value and moved into the command, so the caller's strings
// needn't outlive the call.
async::awaitable<Result<board::Snapshot, PageError>> desktop_idea(
    std::string player_id, std::string idea_id, board::Action action,
    std::reference_wrapper<daemon::Deadlines> deadlines) {
  return daemon::request_member(
      IDEA,
      kinds::command::Idea{
          .player_id = std::move(player_id), .idea_id = std::move(idea_id), .action = std::move(action)},
      &kinds::response::Idea::idea, deadlines);
}

// Works on the board as a whole, so it takes no idea id, and it picks `reply` from the response
// where desktop_idea picks `idea`.
async::awaitable<Result<board::BoardReply, PageError>> desktop_idea_board(
    std::string player_id, board::BoardAction action, std::reference_wrapper<daemon::Deadlines> deadlines) {
  return daemon::request_member(
      IDEA_BOARD, kinds::command::IdeaBoard{.player_id = std::move(player_id), .action = std::move(action)},
      &kinds::response::IdeaBoard::reply, deadlines);
}

}  // namespace orlume::native::ideas
