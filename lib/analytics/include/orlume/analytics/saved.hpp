#pragma once
// The persisted part of the analytics state, the content of "product-analytics.json".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/io_error.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::analytics {

inline constexpr std::string_view STATE_FILE_NAME = "product-analytics.json";

struct Saved {
  std::vector<std::string> opted_out{};  // ascending, no repeats
  std::string installation{};            // the anonymous id; empty when none is drawn
  std::string app_version{};
  std::int64_t day_started = 0;  // Unix second at which the 24-hour window began
  std::uint32_t day_events = 0;
  std::uint64_t dropped = 0;

  bool operator==(const Saved&) const = default;
};

constexpr auto describe(json::tag<Saved>) {
  return json::record<Saved>("analytics::Saved", json::lenient,
                             json::member("optedOut", &Saved::opted_out, json::defaulted),
                             json::member("installation", &Saved::installation, json::defaulted),
                             json::member("appVersion", &Saved::app_version, json::defaulted),
                             json::member("dayStarted", &Saved::day_started, json::defaulted),
                             json::member("dayEvents", &Saved::day_events, json::defaulted),
                             json::member("dropped", &Saved::dropped, json::defaulted));
}

// The saved state, or the empty one when the file is missing, unreadable or not a valid record as
// a whole.
[[nodiscard]] Saved load_saved(const std::filesystem::path& path);

// Writes the sibling "<name>.tmp" and renames it over `path`: a crash leaves the old file or the
// new one, never a mix.
[[nodiscard]] IoResult<void> store_saved(const std::filesystem::path& path, const Saved& saved);

}  // namespace orlume::analytics
