/*
 * Turns the typed values of a log event into the text a line shows and decides which of them to
 * hide. show() renders one field at a time, possibly into a buffer of the caller, while Fields
 * keeps copies of the results. Both leave text to shown_text(), so the message name and the
 * allow-list work the same on either route. Integers and booleans skip that decision; floats go
 * through it like text.
 */
#include "orlume/diagnostics/fields.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace orlume::diagnostics {
namespace {

// Names whose values are codes, counts and identifiers of our own, never personal data.
constexpr std::array<std::string_view, 29> kAllowedFields{
    "attempt",        "build",          "close",      "code",        "commit",       "component",
    "declared_bytes", "drain",          "elapsed_ms", "environment", "eof",          "error",
    "error_class",    "game",           "kind",       "operation",   "outcome",      "pid",
    "reason",         "received_bytes", "request_id", "result",      "sandbox",      "serialized_bytes",
    "stage",          "status",         "trace_id",   "version",     "written_bytes"};

// Length and first byte of each allowed name: most names are ruled out without comparing text.
constexpr std::uint32_t key_of(std::string_view name) {
  // The length sits above the low eight bits and the first byte in them: "status" gives 6 << 8 |
  // 0x73 = 0x673. The cast to unsigned char keeps a byte above 0x7F from spilling into the length.
  return static_cast<std::uint32_t>(name.size()) << 8 |
         (name.empty() ? 0U : static_cast<unsigned char>(name[0]));
}
// Follows the order of kAllowedFields, because is_allowed_field uses one index for both arrays.
constexpr auto kAllowedKeys = [] {
  std::array<std::uint32_t, kAllowedFields.size()> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = key_of(kAllowedFields[i]);
  return keys;
}();

template <typename Number>
std::string_view number_text(Number number, NumberRoom& room) {
  if constexpr (std::is_floating_point_v<Number>) {
    const auto written = fmt::format_to_n(room.begin(), room.size(), "{}", number);
    // format_to_n reports the length the full text would need, even when it wrote less, so min
    // keeps the view inside the room.
    return {room.data(), std::min(written.size, room.size())};
  } else {
    // A 64-bit integer takes at most 20 characters, sign included, so it fits the 32 of the room.
    const auto [end, error] = std::to_chars(room.data(), room.data() + room.size(), number);
    return {room.data(), static_cast<std::size_t>(end - room.data())};
  }
}

// A text value: the message, the value itself under an allowed name, hidden otherwise.
ShownField shown_text(std::string_view name, std::string_view value) {
  // Tested before the allow-list, which does not contain "message" and would hide the value.
  if (name == "message") return {name, value, true};
  return {name, is_allowed_field(name) ? value : kRedacted};
}

}  // namespace

bool is_allowed_field(std::string_view name) {
  const std::uint32_t key = key_of(name);
  for (std::size_t i = 0; i < kAllowedKeys.size(); ++i) {
    // Equal keys do not prove equal names: "reason" and "result" both give 0x672, so the text is
    // still compared.
    if (kAllowedKeys[i] == key && kAllowedFields[i] == name) return true;
  }
  return false;
}

// Must agree with show() on which fields are the message, since format_line picks the message with
// this test and later skips fields by is_message. An integer named "message" stays an ordinary
// field.
bool becomes_message(const log::Field& field) {
  const auto kind = field.value.kind();
  return field.name == "message" && (kind == log::Value::Kind::Text || kind == log::Value::Kind::Float);
}

ShownField show(const log::Field& field, NumberRoom& room) {
  const log::Value& value = field.value;
  switch (value.kind()) {
    case log::Value::Kind::Signed:
      return {field.name, number_text(value.signed_number(), room)};
    case log::Value::Kind::Unsigned:
      return {field.name, number_text(value.unsigned_number(), room)};
    case log::Value::Kind::Boolean:
      return {field.name, value.boolean() ? "true" : "false"};
    case log::Value::Kind::Float:
      return shown_text(field.name, number_text(value.float_number(), room));
    case log::Value::Kind::Text:
      return shown_text(field.name, value.text());
  }
  return {field.name, kRedacted};
}

Fields Fields::of(const log::Event& event) {
  Fields fields;
  // Only the starting value: a text or float field named "message" replaces it, and the last such
  // field wins.
  fields.message = event.message;
  fields.fields.reserve(event.fields.size());
  for (const log::Field& field : event.fields) fields.record(field);
  return fields;
}

void Fields::text(std::string_view name, std::string_view value) {
  const ShownField shown = shown_text(name, value);
  if (shown.is_message) {
    message = shown.value;
  } else {
    fields.emplace_back(shown.name, shown.value);
  }
}

void Fields::record(const log::Field& field) {
  // A number's text lives in this local room, so it is copied into a string before the call
  // returns.
  NumberRoom room;
  const ShownField shown = show(field, room);
  if (shown.is_message) {
    message = shown.value;
  } else {
    fields.emplace_back(shown.name, shown.value);
  }
}

}  // namespace orlume::diagnostics
