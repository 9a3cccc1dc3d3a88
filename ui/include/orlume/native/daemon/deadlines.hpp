#pragma once
// How long the command bodies that take it from the application's state wait for the daemon: each
// command kind's own deadline, unless a test has shortened them all, so that a daemon that never
// answers is given up on within the test.

#include <chrono>
#include <optional>

#include "orlume/protocol/command.hpp"

namespace orlume::native::daemon {

struct Deadlines {
  std::optional<std::chrono::steady_clock::duration> shortened{};

  [[nodiscard]] std::chrono::steady_clock::duration of(const protocol::Command& command) const;
};

}  // namespace orlume::native::daemon
