/*
 * Builds the text of a log line either from a finished Fields or straight from an event, using the
 * same append helpers so that both give the same layout. Each route estimates the length first,
 * then appends timestamp, head and fields in that order. The event route goes over the fields
 * twice, because the message stands before them in the line but may itself come from a field. The
 * formatted second is cached per thread, which needs no lock.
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
  thread_local SecondPrefix cached;
  if (cached.second != whole) {
    std::tm utc{};
    ::gmtime_r(&whole, &utc);
    cached.text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.", utc.tm_year + 1900, utc.tm_mon + 1,
                              utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    // Set after the text, so that if formatting throws, the cache does not pair the new second
    // with the old text.
    cached.second = whole;
  }
  return cached.text;
}

void append_timestamp(std::string& out, std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  // floor rounds towards the past, which keeps the fraction within 0 to 999 for times before 1970
  // too: 1 ms before the epoch is second -1 and fraction 999.
  auto millis = floor<milliseconds>(when);
  auto seconds = floor<std::chrono::seconds>(millis);
  const auto fraction = static_cast<int>((millis - seconds).count());
  // The three digits are taken one by one, keeping leading zeros: 417 gives '4', '1', '7', and 5
  // gives '0', '0', '5'.
  const char rest[] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                       static_cast<char>('0' + fraction % 10), 'Z'};
  out.append(second_prefix(system_clock::to_time_t(seconds))).append(rest, sizeof rest);
}

void append_head(std::string& line, log::Level level, std::string_view target, std::string_view message) {
  line += ' ';
  line += log::to_string(level);
  line += ' ';
  append_escaped(line, target);
  // Written for an empty message too, so the first field then follows two spaces.
  line += ' ';
  append_escaped(line, message);
}

void append_field(std::string& line, std::string_view name, std::string_view value) {
  line += ' ';
  append_escaped(line, name);
  line += '=';
  append_escaped(line, value);
}

}  // namespace

std::string timestamp(std::chrono::system_clock::time_point when) {
  std::string text;
  append_timestamp(text, when);
  return text;
}

std::string format_line(std::string_view timestamp, log::Level level, std::string_view target,
                        const Fields& fields) {
  std::size_t length = timestamp.size() + target.size() + fields.message.size() + 16;
  for (const auto& [name, value] : fields.fields) length += name.size() + value.size() + 2;
  std::string line;
  line.reserve(length);  // escapes aside, the line fits at once
  line += timestamp;
  append_head(line, level, target, fields.message);
  for (const auto& [name, value] : fields.fields) append_field(line, name, value);
  return line;
}

std::string format_line(std::chrono::system_clock::time_point when, const log::Event& event) {
  std::string_view message = event.message;
  // Declared outside the loop because message may point into it until the head is appended.
  NumberRoom message_room;
  std::size_t length = kTimestampLength + event.target.size() + 16;
  for (const log::Field& field : event.fields) {
    if (becomes_message(field)) message = show(field, message_room).value;
    const bool text = field.value.kind() == log::Value::Kind::Text;
    // 24 is an estimate for values that are not text; a wrong guess costs a reallocation, not
    // characters.
    length += field.name.size() + (text ? field.value.text().size() : 24) + 2;
  }
  std::string line;
  line.reserve(length + message.size());
  append_timestamp(line, when);
  append_head(line, event.level, event.target, message);
  for (const log::Field& field : event.fields) {
    NumberRoom room;
    const ShownField shown = show(field, room);
    // The message already stands in the head, so its field is not repeated here.
    if (!shown.is_message) append_field(line, shown.name, shown.value);
  }
  return line;
}

}  // namespace orlume::diagnostics
