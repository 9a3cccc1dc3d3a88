#pragma once
// The demo game program a launched library game runs as: a small window of the repository's own,
// titled with the game's name, started next to the daemon's executable and watched until it ends.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/io_error.hpp"

namespace orlume::stand_in::domains {

// How a game's run ended.
struct RunEnd {
  std::optional<std::int32_t> code;    // exit code, when it exited
  std::optional<std::int32_t> signal;  // the signal that ended it
};

// Starts the demo game showing `title`; its pid.
IoResult<pid_t> start_demo_game(const std::string& title);
// The run's end once the process has ended (reaped here); nothing while it runs.
std::optional<RunEnd> ended(pid_t pid);
// Asks the game to close, as its window's close button would.
void stop_game(pid_t pid);

}  // namespace orlume::stand_in::domains
