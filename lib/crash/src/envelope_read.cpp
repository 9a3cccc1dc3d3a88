/*
 * Reads the events out of an envelope: a JSON header line, then items made of a header line and a
 * payload. Items of other types are skipped, but one malformed part rejects the whole envelope.
 * Page envelopes take the same path, after which the fields the page may not decide are cleared or
 * overwritten.
 */
#include <algorithm>

#include "orlume/core/json/number.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/crash/envelope.hpp"

namespace orlume::crash {
namespace {

// The bytes up to the next "\n" (or the end); the cursor moves past the "\n".
std::string_view take_line(std::string_view& rest) {
  // Without a "\n" the rest is the line and the cursor ends up empty: "ab\ncd" yields "ab", then
  // "cd".
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

bool only_white_space(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// "length" when it is a non-negative integer.
std::optional<std::uint64_t> declared_length(const json::Value& header) {
  const json::Value* length = header.find("length");
  if (length == nullptr || !length->is_number()) return std::nullopt;
  const json::NumberReading number = json::read_number(length->number_text());
  if (number.form != json::NumberReading::Form::unsigned_integer) return std::nullopt;
  return number.unsigned_value;
}

bool is_event_item(const json::Value& header) {
  const json::Value* type = header.find("type");
  return type != nullptr && type->is_string() && type->as_string() == "event";
}

// A declared length lets the payload contain line breaks: length 5 on "ab\ncd\n{}" yields "ab\ncd"
// and leaves "{}". Without a usable length the payload is a single line.
Result<std::string_view, Rejected> take_payload(std::string_view& rest, const json::Value& header) {
  const auto length = declared_length(header);
  if (!length) return take_line(rest);
  // This has to come before remove_prefix, which is undefined for more bytes than the view holds.
  if (*length > rest.size()) return fail(Rejected::Malformed);
  std::string_view payload = rest.substr(0, *length);
  rest.remove_prefix(*length);
  // The line break after a payload is optional, so the last item may end with the text.
  if (rest.starts_with('\n')) rest.remove_prefix(1);
  return payload;
}

Result<Event, Rejected> read_event(std::string_view payload) {
  auto value = json::parse(payload);
  if (!value) return fail(Rejected::Malformed);
  auto event = json::read<Event>(*value);
  if (!event) return fail(Rejected::Malformed);
  return std::move(*event);
}

// The page's own timestamp and trail are not ours to send: the event takes its capture time.
void make_page_event(Event& event) {
  event.timestamp.reset();
  event.breadcrumbs.reset();
  event.platform = "javascript";
  // Client::prepare fills in only what is missing, so clearing release and environment makes the
  // event carry the client's own values.
  event.release.reset();
  event.environment.reset();
  if (!event.tags) event.tags = Tags{};
  event.tags->set("process", "window");
}

}  // namespace

std::string_view to_string(Rejected rejected) {
  switch (rejected) {
    case Rejected::TooLarge:
      return "TooLarge";
    case Rejected::Malformed:
      return "Malformed";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // enumerator is not handled.
  return "Malformed";
}

Result<std::vector<Event>, Rejected> read_envelope_events(std::string_view text) {
  // Checked before any parsing, so an oversized text costs nothing more than this comparison.
  if (text.size() > kMaxPageEnvelope) return fail(Rejected::TooLarge);
  std::string_view rest = text;
  if (!json::parse(take_line(rest))) return fail(Rejected::Malformed);

  std::vector<Event> events;
  while (!only_white_space(rest)) {
    auto header = json::parse(take_line(rest));
    if (!header) return fail(Rejected::Malformed);
    // The payload is taken before the type is looked at, because the cursor must move past skipped
    // items too.
    const std::string_view payload = ORLUME_TRY(take_payload(rest, *header));
    if (!is_event_item(*header)) continue;
    events.push_back(ORLUME_TRY(read_event(payload)));
  }
  return events;
}

Result<std::vector<Event>, Rejected> read_page_envelope(std::string_view text) {
  std::vector<Event> events = ORLUME_TRY(read_envelope_events(text));
  for (Event& event : events) make_page_event(event);
  return events;
}

}  // namespace orlume::crash
