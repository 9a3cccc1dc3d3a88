/*
 * Turns a logged event into a message and a list of name and text pairs, deciding on the way which
 * values may be shown. Fields::of copies the message and then records the fields in order; text
 * and floating-point values go through text(), which replaces the value unless the name is on the
 * allowed list. The name itself is kept either way.
 */
#include "orlume/diagnostics/fields.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace orlume::diagnostics {
namespace {

// Names whose values are codes, counts and identifiers of our own, never personal data.
// Sorted, so a name is found by halving.
constexpr std::array<std::string_view, 29> kAllowedFields{
    "attempt",        "build",          "close",      "code",        "commit",       "component",
    "declared_bytes", "drain",          "elapsed_ms", "environment", "eof",          "error",
    "error_class",    "game",           "kind",       "operation",   "outcome",      "pid",
    "reason",         "received_bytes", "request_id", "result",      "sandbox",      "serialized_bytes",
    "stage",          "status",         "trace_id",   "version",     "written_bytes"};
// The binary search gives wrong answers on an unsorted list, so a name added out of order stops
// the build.
static_assert(std::ranges::is_sorted(kAllowedFields));

template <typename Integer>
std::string decimal(Integer number) {
  // A 64-bit integer needs at most 20 characters, sign included, so the conversion cannot run out
  // of room.
  char digits[24];
  auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
  return std::string(digits, end);
}

}  // namespace

bool is_allowed_field(std::string_view name) {
  return std::ranges::binary_search(kAllowedFields, name);
}

Fields Fields::of(const log::Event& event) {
  Fields fields;
  fields.message = event.message;
  fields.fields.reserve(event.fields.size());
  for (const log::Field& field : event.fields) fields.record(field);
  return fields;
}

void Fields::text(std::string_view name, std::string_view value) {
  // A field of this name takes the place of the event's own message; with several, the last one
  // wins.
  if (name == "message") {
    message = value;
    return;
  }
  fields.emplace_back(name, is_allowed_field(name) ? value : kRedacted);
}

void Fields::record(const log::Field& field) {
  const log::Value& value = field.value;
  switch (value.kind()) {
    case log::Value::Kind::Signed:
      fields.emplace_back(field.name, decimal(value.signed_number()));
      return;
    case log::Value::Kind::Unsigned:
      fields.emplace_back(field.name, decimal(value.unsigned_number()));
      return;
    case log::Value::Kind::Boolean:
      fields.emplace_back(field.name, value.boolean() ? "true" : "false");
      return;
    // Floats are held to the name check, unlike integers and booleans: under an unlisted name 3 is
    // kept but 0.5 is redacted.
    case log::Value::Kind::Float:
      text(field.name, fmt::format("{}", value.float_number()));
      return;
    case log::Value::Kind::Text:
      text(field.name, value.text());
      return;
  }
}

}  // namespace orlume::diagnostics
