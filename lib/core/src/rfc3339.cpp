/*
 * Reads and writes RFC 3339 timestamps as UTC nanoseconds. The reader moves one position, `at`,
 * through the text with small helpers that advance it past what they accept, and returns nullopt
 * at the first mismatch. Field ranges and the date are checked once the whole text has been read,
 * before any time arithmetic. The writer gives "Z" times with the shortest fraction of three, six
 * or nine digits that is exact.
 */
#include "orlume/core/rfc3339.hpp"

#include <cstdint>

#include <fmt/format.h>

namespace orlume {

namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `at`, moving past them.
std::optional<int> number(std::string_view text, std::size_t& at, std::size_t digits) {
  if (text.size() < at + digits) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Moved only on success, so a failed read leaves `at` where it was.
  at += digits;
  return value;
}

// Passes one character if it is among those in `either`.
bool expect(std::string_view text, std::size_t& at, std::string_view either) {
  if (at >= text.size() || either.find(text[at]) == std::string_view::npos) return false;
  ++at;
  return true;
}

// The fraction after a ".", in nanoseconds.
std::optional<nanoseconds> fraction(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != '.') return nanoseconds{0};
  ++at;
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
    // A tenth digit is finer than a nanosecond; the text is refused, not rounded.
    if (digits == 9) return std::nullopt;
    value = value * 10 + (text[at] - '0');
  }
  if (digits == 0) return std::nullopt;
  // Scales to nine digits: ".25" reads 25 from two digits, and seven more zeros make 250000000.
  for (std::size_t i = digits; i < 9; ++i) value *= 10;
  return nanoseconds{value};
}

// The offset from UTC: "Z" or ±HH:MM.
std::optional<minutes> offset(std::string_view text, std::size_t& at) {
  if (expect(text, at, "Zz")) return minutes{0};
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
  const int sign = text[at++] == '-' ? -1 : 1;
  const auto hours = number(text, at, 2);
  if (!hours || *hours > 23 || !expect(text, at, ":")) return std::nullopt;
  const auto mins = number(text, at, 2);
  if (!mins || *mins > 59) return std::nullopt;
  // "-05:30" gives -(5 * 60 + 30) = -330 minutes.
  return minutes{sign * (*hours * 60 + *mins)};
}

}  // namespace

UtcTime system_utc_now() {
  return time_point_cast<nanoseconds>(system_clock::now());
}

std::optional<UtcTime> read_rfc3339(std::string_view text) {
  std::size_t at = 0;
  const auto y = number(text, at, 4);
  if (!y || !expect(text, at, "-")) return std::nullopt;
  const auto mo = number(text, at, 2);
  if (!mo || !expect(text, at, "-")) return std::nullopt;
  const auto d = number(text, at, 2);
  if (!d || !expect(text, at, "Tt")) return std::nullopt;
  const auto h = number(text, at, 2);
  if (!h || !expect(text, at, ":")) return std::nullopt;
  const auto mi = number(text, at, 2);
  if (!mi || !expect(text, at, ":")) return std::nullopt;
  const auto s = number(text, at, 2);
  if (!s) return std::nullopt;
  const auto frac = fraction(text, at);
  if (!frac) return std::nullopt;
  const auto shift = offset(text, at);
  // Text left over after the offset makes the whole timestamp invalid.
  if (!shift || at != text.size()) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // ok() refuses days such as 30 February. A leap second, written as 60, is refused as well.
  if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  // Nanoseconds since 1970 in 64 bits reach from 1677 to 2262; a day outside, a day from either
  // end included (the offset may move the moment by a day), is refused rather than overflowed.
  constexpr sys_days kEarliest = sys_days{year{1678} / 1 / 1};
  constexpr sys_days kLatest = sys_days{year{2261} / 12 / 31};
  if (sys_days{date} < kEarliest || sys_days{date} > kLatest) return std::nullopt;
  // The written time is local, so the offset is subtracted: 12:00:00+02:00 is 10:00:00 UTC.
  return UtcTime{sys_days{date}} + hours{*h} + minutes{*mi} + seconds{*s} + *frac - *shift;
}

std::string write_rfc3339(UtcTime moment) {
  // floor rounds down even before 1970, so the time of day is not negative.
  const auto day_start = floor<days>(moment);
  const year_month_day date{day_start};
  const hh_mm_ss<nanoseconds> time{moment - day_start};
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                                 static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                                 time.hours().count(), time.minutes().count(), time.seconds().count());
  const auto nanos = time.subseconds().count();
  // 500000000 gives ".500", 250000 gives ".000250" and 1500 gives ".000001500"; zero gives no
  // fraction.
  if (nanos % 1'000'000 == 0 && nanos != 0)
    text += fmt::format(".{:03}", nanos / 1'000'000);
  else if (nanos % 1'000 == 0 && nanos != 0)
    text += fmt::format(".{:06}", nanos / 1'000);
  else if (nanos != 0)
    text += fmt::format(".{:09}", nanos);
  return text + "Z";
}

}  // namespace orlume
