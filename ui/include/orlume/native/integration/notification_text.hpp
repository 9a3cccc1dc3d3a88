#pragma once
// What every desktop notification shows, made safe for a notification server that reads markup:
// markup characters escaped, control characters (C0, DEL, C1) turned into spaces so words stay
// apart, at most kNotificationTextLimit characters (whole UTF-8 sequences, "…" when cut). Trackers
// and the page keep the raw text; only what reaches the server is changed.

#include <cstddef>
#include <string>
#include <string_view>

namespace orlume::native::integration {

inline constexpr std::size_t kNotificationTextLimit = 200;
[[nodiscard]] std::string notification_text(std::string_view raw);

}  // namespace orlume::native::integration
