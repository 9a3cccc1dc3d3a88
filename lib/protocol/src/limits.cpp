#include "orlume/protocol/limits.hpp"

#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/protocol/command.hpp"

namespace orlume::protocol {
namespace {

// Only the kind of a board action decides its size limit; the rest of the action is the ideas
// domain's record.
struct BoardActionKind {
  std::string kind;
};

constexpr auto describe(json::tag<BoardActionKind>) {
  return json::record<BoardActionKind>("BoardActionKind", json::lenient,
                                       json::member("kind", &BoardActionKind::kind));
}

bool uploads_image(const command::IdeaBoard& board) {
  const Result<BoardActionKind, json::ReadError> action = json::read<BoardActionKind>(board.action);
  return action && action->kind == "image";
}

}  // namespace

const CommandKind& kind_of(const Command& command) {
  return COMMAND_KINDS[command.index()];
}

std::size_t request_limit(const Command& command) {
  if (const auto* board = std::get_if<command::IdeaBoard>(&command); board && uploads_image(*board))
    return IMAGE_UPLOAD_REQUEST_LIMIT;
  return kind_of(command).body_cap;
}

std::chrono::seconds deadline(const Command& command) {
  return kind_of(command).deadline;
}

}  // namespace orlume::protocol
