#pragma once
// The values of one event as the log line shows them: text under a field name outside the
// allow-list is hidden; numbers and booleans always show.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orlume/core/log.hpp"

namespace orlume::diagnostics {

inline constexpr std::string_view kRedacted = "<redacted>";

// Whether a text value under this field name is written as it is.
bool is_allowed_field(std::string_view name);

// One field as the line shows it. A text (or float) field named "message" is the event's message
// instead, its value as given.
struct ShownField {
  std::string_view name;
  std::string_view value;
  bool is_message = false;
};
// Room for the text of a number.
using NumberRoom = std::array<char, 32>;
// The value may point into `room`, which must outlive its use.
ShownField show(const log::Field& field, NumberRoom& room);
bool becomes_message(const log::Field& field);

struct Fields {
  // The event's message; empty when it has none.
  std::string message;
  // (name, value text) in the order the event gives its fields.
  std::vector<std::pair<std::string, std::string>> fields;

  static Fields of(const log::Event& event);

  // A text value; a field named "message" becomes the message.
  void text(std::string_view name, std::string_view value);
  // Any value: numbers and booleans directly, the rest through text().
  void record(const log::Field& field);
};

}  // namespace orlume::diagnostics
