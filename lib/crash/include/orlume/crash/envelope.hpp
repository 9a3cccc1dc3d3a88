#pragma once
// Envelopes: the protocol's framing of an event for delivery (a header line, then items each made
// of a header line and a payload), written for our events and read from the page's reports.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/json/write.hpp"
#include "orlume/core/result.hpp"
#include "orlume/crash/event.hpp"

namespace orlume::crash {

// The largest page envelope we read.
inline constexpr std::size_t kMaxPageEnvelope = 0x40000;

// Why a page envelope was refused; logged by name.
enum class Rejected { TooLarge, Malformed };

[[nodiscard]] std::string_view to_string(Rejected rejected);

// One event in one envelope: {"event_id":…}\n{"type":"event","length":N}\n<event JSON>\n
[[nodiscard]] Result<std::string, json::WriteError> write_envelope(const Event& event);

// The event items of an envelope as they are. Refused whole, or read whole.
[[nodiscard]] Result<std::vector<Event>, Rejected> read_envelope_events(std::string_view text);

// The events of a page envelope, each made ready for capture (platform "javascript", no release
// or environment, tag "process" = "window"). Refused whole, or read whole.
[[nodiscard]] Result<std::vector<Event>, Rejected> read_page_envelope(std::string_view text);

}  // namespace orlume::crash
