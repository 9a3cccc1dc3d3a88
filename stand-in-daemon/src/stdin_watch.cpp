/*
 * Blocks in read on a detached thread and hands on only byte counts, so both callbacks run off the
 * caller's thread.
 */
#include "stdin_watch.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <thread>

namespace orlume::stand_in {

void watch_stdin(std::function<void(std::size_t count)> on_bytes, std::function<void()> on_end) {
  std::thread([on_bytes = std::move(on_bytes), on_end = std::move(on_end)] {
    std::array<char, 256> discard{};
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, discard.data(), discard.size());
      if (n > 0) on_bytes(static_cast<std::size_t>(n));
      // A read interrupted by a signal is no end.
      if (n > 0 || (n < 0 && errno == EINTR)) continue;
      break;
    }
    on_end();
  }).detach();
}

}  // namespace orlume::stand_in
