#pragma once
// A fresh anonymous installation id: 32 random bytes in URL-safe base64 without padding.

#include <optional>
#include <string>

namespace orlume::analytics {

// None when the system's random source fails.
[[nodiscard]] std::optional<std::string> draw_anonymous_id();

}  // namespace orlume::analytics
