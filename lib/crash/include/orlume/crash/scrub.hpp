#pragma once
// Personal data out of every event before it leaves the process: user folders, e-mail addresses
// and URL queries in texts, paths in stack frames, and the members that identify a person or a
// machine. The cleaners never fail: a text that matches nothing comes back unchanged.

#include <optional>
#include <string>
#include <string_view>

#include "orlume/crash/event.hpp"

namespace orlume::crash {

// Where the embedded page comes from: its frames are reported as "app://" + path.
struct PageOrigin {
  std::string asset_scheme;  // the page served under the framework's own scheme
  std::string asset_host;    // the page served over http(s) from the framework's local host name
};

struct ScrubContext {
  std::optional<std::string> home;  // the user's home directory as text
  PageOrigin page;
};

namespace clean_text_patterns {
// A separator, "Users" or "home" in any case, a separator, then the user's folder name.
inline constexpr std::string_view USERS = R"((?i)([/\\](?:Users|home)[/\\])[^/\\\s]+)";
inline constexpr std::string_view EMAIL = R"([\w.+-]+@[\w-]+(?:\.[\w-]+)+)";
// Schemes in any case: "HTTPS://…?token=…" is as private as its lower-case form.
inline constexpr std::string_view URL = R"((?i)([a-z][a-z0-9+.-]*://[^\s?#]*)[?#][^\s]*)";
}  // namespace clean_text_patterns

// Home (when at least 2 bytes) -> "~", user folder names -> "~", e-mail addresses -> "[email]",
// URL queries and fragments dropped; in that order.
[[nodiscard]] std::string clean_text(std::string_view text, const std::optional<std::string>& home);

// A URL of the embedded page becomes "app://" + its path; anything else goes through clean_text.
[[nodiscard]] std::string clean_path(std::string_view text, const std::optional<std::string>& home,
                                     const PageOrigin& page);

// Removes user, request, server name, breadcrumbs, extra data, modules and the device name, and
// cleans messages, exception values, frame paths, thread and image names.
[[nodiscard]] Event scrub(Event event, const ScrubContext& context);

}  // namespace orlume::crash
