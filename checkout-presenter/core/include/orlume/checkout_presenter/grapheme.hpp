#pragma once
// Lengths as the player sees them: extended grapheme clusters, not bytes or code points.

#include <cstddef>
#include <string_view>

namespace orlume::checkout_presenter {

// The number of grapheme clusters in `utf8`, counting no further than `stop_after` + 1.
[[nodiscard]] std::size_t grapheme_count(std::string_view utf8, std::size_t stop_after);

}  // namespace orlume::checkout_presenter
