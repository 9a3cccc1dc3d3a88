#pragma once
// Reading application versions to tell whether this run is newer than the last.

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

namespace orlume::analytics::newer {

using Parts = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t>;

// (major, minor, patch) of "1.0.14", "1.0.14-beta.2" or "1.0.14.7"; none for "1.0" or "x.1.2".
[[nodiscard]] std::optional<Parts> parts(std::string_view version);

}  // namespace orlume::analytics::newer
