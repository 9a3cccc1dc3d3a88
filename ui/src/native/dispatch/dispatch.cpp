/*
 * Routes a page's call to the command row with the same name and runs it. The entry point supplies
 * the application's table, while the lookup and the dispatch accept any table. A name without a
 * row leaves the call untouched and is reported as false, so the caller can decide what to do with
 * it.
 */
#include "orlume/native/dispatch/dispatch.hpp"

namespace orlume::native {

// Searches in table order and returns the first match, or null when there is none. The pointer
// refers into the table's own storage, so it is valid only as long as that storage is.
const Command* find_command(std::span<const Command> table, std::string_view name) {
  for (const Command& command : table) {
    // The whole name must match, including case. Comparing lengths first rejects most rows
    // cheaply: desktop_quit has 12 characters and desktop_quit_shown has 18, so one is never taken
    // for the other.
    if (command.name.size() == name.size() && command.name == name) return &command;
  }
  return nullptr;
}

// True means that a row was found and its run was called. It says nothing about whether the
// command succeeded, and a task may still be under way.
bool dispatch(std::span<const Command> table, platform::Invocation& call) {
  const Command* command = find_command(table, call.command);
  if (command == nullptr) return false;
  command->run(call);
  return true;
}

// Binds dispatch to the application's own table; false means that commands() has no row for the
// call's name.
bool invoke_handler(platform::Invocation& call) {
  return dispatch(commands(), call);
}

}  // namespace orlume::native
