/*
 * Finds a command's deadline and body cap in COMMAND_KINDS by its variant index; only an idea
 * board command holding an image bypasses its row's cap.
 */
#include "orlume/protocol/limits.hpp"

#include <variant>

#include "orlume/protocol/command.hpp"

namespace orlume::protocol {
namespace {

bool uploads_image(const command::IdeaBoard& board) {
  return std::holds_alternative<auth::ideas::Image>(board.action);
}

}  // namespace

// The rows must stand in the order of Command's alternatives, as the index is the row number.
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
