/*
 * Builds the error texts for a command that lacks the managed state or the window it needs, with
 * the command's name in backquotes.
 */
#include "orlume/native/dispatch/command.hpp"

namespace orlume::native::detail {

// For desktop_take_link the text is: state not managed for command `desktop_take_link`. The view
// is copied into a string first because the concatenation needs one.
std::string missing_state_text(std::string_view command) {
  return "state not managed for command `" + std::string(command) + "`";
}

// Returns an owned string, so the text stays valid after the viewed command name is gone.
std::string missing_window_text(std::string_view command) {
  return "no window for command `" + std::string(command) + "`";
}

}  // namespace orlume::native::detail
