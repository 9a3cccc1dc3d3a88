#pragma once
// The bounds of the presenter's channel, one definition for the application and the presenter.

#include <cstddef>

namespace orlume::presenter_protocol {

// The presenter keeps at most this much unprocessed input, and writes no line longer than this
// (its line feed not counted).
inline constexpr std::size_t kPresenterFrameBytes = std::size_t{1} << 20;

// The application reads presenter lines of at most this many bytes, the line feed included.
inline constexpr std::size_t kApplicationLineBytes = 65'536;

// Arrays and objects nested deeper than this are refused on both sides.
inline constexpr std::size_t kMaxNesting = 128;

}  // namespace orlume::presenter_protocol
