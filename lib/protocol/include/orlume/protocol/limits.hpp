#pragma once
// The time and size limits of one control request. Each command kind declares its own deadline and
// body cap beside its struct (orlume/protocol/kind.hpp); these are the protocol-wide ones.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "orlume/protocol/command.hpp"
#include "orlume/protocol/kind.hpp"

namespace orlume::protocol {

// Protocol version written into every request; every reply must carry it.
inline constexpr std::uint32_t VERSION = 16;
// Largest reply body accepted; lengths 1 to this value inclusive are read.
inline constexpr std::size_t MAX_RESPONSE_FRAME = 6 * 1024 * 1024;
// Largest body of an idea board request that uploads an image: 7 MiB of image plus room for the rest.
inline constexpr std::size_t IMAGE_UPLOAD_REQUEST_LIMIT = 7 * 1024 * 1024 + 4096;

// Each command kind's wire name, body cap and deadline, in the order of the command's kinds.
inline constexpr auto COMMAND_KINDS = command_kinds_of<Command>();

// The declaration of the command's kind.
[[nodiscard]] const CommandKind& kind_of(const Command& command);
// Largest request body for this command; an idea board image upload may be larger than its kind's cap.
[[nodiscard]] std::size_t request_limit(const Command& command);
// Time allowed for a one-shot request carrying this command.
[[nodiscard]] std::chrono::seconds deadline(const Command& command);

}  // namespace orlume::protocol
