#pragma once
// Whether an installation is in the sample: a stable draw from its anonymous id.

#include <cstdint>
#include <string_view>

namespace orlume::analytics {

inline constexpr std::uint32_t SAMPLE_BUCKETS = 10000;

// FNV-1a 32-bit over the id's bytes, modulo the bucket count.
[[nodiscard]] std::uint32_t sample_bucket(std::string_view anonymous_id);
[[nodiscard]] bool in_sample(std::string_view anonymous_id, double sample_rate);

}  // namespace orlume::analytics
