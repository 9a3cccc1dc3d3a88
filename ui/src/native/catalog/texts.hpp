#pragma once
// Texts the catalogue's commands share.

#include <string_view>

namespace orlume::native::catalog {

// The answer of a catalogue read when the control directory cannot be found.
inline constexpr std::string_view NO_DIRECTORY = "Application directory unavailable";

}  // namespace orlume::native::catalog
