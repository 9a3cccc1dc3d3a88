#pragma once
// What the asset table generator does to each file, shared with the tests that build tables of
// their own: Brotli compression and the script hash of a policy.

#include <optional>
#include <string>
#include <string_view>

namespace orlume::context::generator {

// A whole Brotli stream at the highest quality with a 22-bit window; none when encoding fails.
[[nodiscard]] std::optional<std::string> brotli_encode(std::string_view bytes);

// "'sha256-" + Base64 (standard, padded) of the SHA-256 digest + "'".
[[nodiscard]] std::string sha256_source(std::string_view bytes);

// Lower-case hex of the SHA-256 digest.
[[nodiscard]] std::string sha256_hex(std::string_view bytes);

}  // namespace orlume::context::generator
