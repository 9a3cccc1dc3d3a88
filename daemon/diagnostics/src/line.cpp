/*
 * Formats a log record as a single line: timestamp, level, target, message, then name=value pairs,
 * separated by spaces. Both format_line overloads reserve room, put the timestamp first and share
 * append_body for the rest. Target, message, names and values pass through append_escaped, so a
 * line break inside them cannot split the record.
 */
#include "orlume/diagnostics/line.hpp"

#include <fmt/format.h>

#include <ctime>

#include "utf8.hpp"

namespace orlume::diagnostics {

namespace {

constexpr std::size_t kTimestampLength = 24;  // 2026-03-01T09:15:02.417Z

// The date and time up to the second; formatting it costs more than the rest of a line, and
// consecutive lines mostly share it.
struct SecondPrefix {
  std::time_t second = -1;
  std::string text;
};

const std::string& second_prefix(std::time_t whole) {
  // One cache per thread needs no lock. The returned reference is good until the same thread asks
  // for another second, so callers copy from it at once.
  thread_local SecondPrefix cached;
  if (cached.second != whole) {
    std::tm utc{};
    ::gmtime_r(&whole, &utc);
    cached.text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.", utc.tm_year + 1900, utc.tm_mon + 1,
                              utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    cached.second = whole;
  }
  return cached.text;
}

void append_timestamp(std::string& out, std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  // floor rounds down even before 1970, where a plain cast would round towards zero; the fraction
  // therefore stays within 0 to 999, as the three digits below require.
  auto millis = floor<milliseconds>(when);
  auto seconds = floor<std::chrono::seconds>(millis);
  const auto fraction = static_cast<int>((millis - seconds).count());
  // For 417 the digits are 417 / 100 = 4, 41 % 10 = 1 and 417 % 10 = 7.
  const char rest[] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                       static_cast<char>('0' + fraction % 10), 'Z'};
  out.append(second_prefix(system_clock::to_time_t(seconds))).append(rest, sizeof rest);
}

// Room for the line: escapes aside, it fits at once.
std::size_t line_length(std::string_view target, const Fields& fields) {
  // The 16 leaves room for the three spaces and the level name; the 2 per field is its space and
  // equals sign. Escapes can exceed the estimate, which costs a reallocation and nothing else.
  std::size_t length = kTimestampLength + target.size() + fields.message.size() + 16;
  for (const auto& [name, value] : fields.fields) length += name.size() + value.size() + 2;
  return length;
}

void append_body(std::string& line, log::Level level, std::string_view target, const Fields& fields) {
  line += ' ';
  line += log::to_string(level);
  line += ' ';
  append_escaped(line, target);
  line += ' ';
  append_escaped(line, fields.message);
  for (const auto& [name, value] : fields.fields) {
    line += ' ';
    append_escaped(line, name);
    line += '=';
    append_escaped(line, value);
  }
}

}  // namespace

std::string timestamp(std::chrono::system_clock::time_point when) {
  std::string text;
  append_timestamp(text, when);
  return text;
}

std::string format_line(std::string_view timestamp, log::Level level, std::string_view target,
                        const Fields& fields) {
  std::string line;
  line.reserve(line_length(target, fields));
  // A timestamp given as text is written as it stands, without escaping.
  line += timestamp;
  append_body(line, level, target, fields);
  return line;
}

std::string format_line(std::chrono::system_clock::time_point when, log::Level level, std::string_view target,
                        const Fields& fields) {
  std::string line;
  line.reserve(line_length(target, fields));
  append_timestamp(line, when);
  append_body(line, level, target, fields);
  return line;
}

}  // namespace orlume::diagnostics
