#pragma once
// The demo game program a launched library game runs as: a small window of the repository's own,
// titled with the game's name, started next to the daemon's executable and watched until it ends.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/io_error.hpp"

namespace orlume::stand_in::domains {

// How a game's run ended.
struct RunEnd {
  std::optional<std::int32_t> code;    // exit code, when it exited
  std::optional<std::int32_t> signal;  // the signal that ended it
};

// A started demo game: its process, and the read end of its output, where it asks for purchases.
struct DemoGame {
  pid_t pid = 0;
  int asks = -1;  // non-blocking; owned by the caller
};

// Starts the demo game showing `title`.
IoResult<DemoGame> start_demo_game(const std::string& title);
// How many purchases the game has asked for since the last look ("buy" lines on its output).
int purchase_asks(int asks);
// The run's end once the process has ended (reaped here); nothing while it runs.
std::optional<RunEnd> ended(pid_t pid);
// Asks the game to close, as its window's close button would.
void stop_game(pid_t pid);

}  // namespace orlume::stand_in::domains
