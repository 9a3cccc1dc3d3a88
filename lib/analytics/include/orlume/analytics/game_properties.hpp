#pragma once
// Event properties computed from library items: the problem code and how a game's process ended.

#include <string>

#include "orlume/analytics/daemon_states.hpp"
#include "orlume/analytics/properties.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::analytics {

// The problem's snake_case code.
[[nodiscard]] std::string code(acquisition::Problem problem);

// "status" with "signal" or "code": signal_11 / 11, exit_code_0xc0000005 / 0xC0000005,
// exit_code_3 / 3; "unknown" alone when the record has neither.
[[nodiscard]] Properties exit_properties(const Crash& crash);

// How long a game ran before it crashed, in the catalogue's bands.
[[nodiscard]] std::string_view played_for(std::int64_t seconds);

}  // namespace orlume::analytics
