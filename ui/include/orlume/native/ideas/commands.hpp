#pragma once
// The ideas board's commands: each forwards the page's request as one control request and answers
// the daemon's record as read. The public reads fail with one English sentence; the player's
// actions fail with an ideas problem code, or "unavailable".

#include <functional>
#include <string>

#include "orlume/core/async/asio.hpp"
#include "orlume/core/result.hpp"
#include "orlume/ideas/actions.hpp"
#include "orlume/ideas/board.hpp"
#include "orlume/native/daemon/deadlines.hpp"
#include "orlume/native/daemon/request.hpp"

namespace orlume::native::ideas {

using daemon::PageError;
namespace board = orlume::auth::ideas;

// Each waits for the daemon as long as the application's Deadlines allow its kind.
async::awaitable<Result<orlume::catalog::IdeasReply, PageError>> desktop_ideas(
    orlume::catalog::IdeasQuery query, std::reference_wrapper<daemon::Deadlines> deadlines);
async::awaitable<Result<board::Snapshot, PageError>> desktop_idea(
    std::string player_id, std::string idea_id, board::Action action,
    std::reference_wrapper<daemon::Deadlines> deadlines);
// An image upload may carry a larger request than the board's other actions.
async::awaitable<Result<board::BoardReply, PageError>> desktop_idea_board(
    std::string player_id, board::BoardAction action, std::reference_wrapper<daemon::Deadlines> deadlines);

}  // namespace orlume::native::ideas
