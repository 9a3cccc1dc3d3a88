#pragma once
// A desktop notification's title as it is shown: plain text (a notification's summary is never read
// as markup, so "Tom & Jerry" stays as it is), control characters (C0, DEL, C1) turned into spaces
// so words stay apart, at most kNotificationTextLimit characters (whole UTF-8 sequences, "…" when
// cut). Trackers and the page keep the raw text; only what reaches the server is changed. The body,
// which a server may read as markup, is escaped by the platform's notifier.

#include <cstddef>
#include <string>
#include <string_view>

namespace orlume::native::integration {

inline constexpr std::size_t kNotificationTextLimit = 200;
[[nodiscard]] std::string notification_text(std::string_view raw);

}  // namespace orlume::native::integration
