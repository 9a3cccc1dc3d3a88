#pragma once
// The application's side of a presenter's line channel: one thread writes the queued messages to
// its input, one reads its output line by line and hands each message on.

#include <cstdint>
#include <memory>

#include "orlume/native/game_checkout/surface.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::purchase {

// Both threads own their pipe end and close it when they stop.
void start_writer(std::shared_ptr<Outbox> outbox, int input_fd);
void start_reader(platform::App app, int output_fd, std::uint64_t epoch);

}  // namespace orlume::native::purchase
