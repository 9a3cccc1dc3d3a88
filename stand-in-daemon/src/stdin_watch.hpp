#pragma once
// The application stops the daemon by closing its standard input.

#include <cstddef>
#include <functional>

namespace orlume::stand_in {

// Reads standard input on a thread of its own, calls `on_bytes` with the count of every read, and
// `on_end` once when it ends (end of file or a read error). Standard input may be a pipe, a file or
// a terminal, so no reactor is used.
void watch_stdin(std::function<void(std::size_t count)> on_bytes, std::function<void()> on_end);

}  // namespace orlume::stand_in
