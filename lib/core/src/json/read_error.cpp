/*
 * Words the errors raised when a JSON value does not fit the type it is read into. One half of a
 * message says what was found, often through found, and the other what was expected, given by the
 * caller or joined by name_list; the ReadError functions put the halves together. found shows the
 * content of numbers, booleans and plain strings, but names just the type of arrays and objects
 * and withholds secret strings.
 */
#include "orlume/core/json/read_error.hpp"

#include <cstdio>

#include "orlume/core/json/number.hpp"

namespace orlume::json::error {
namespace {

std::string quoted(std::string_view name) {
  return "`" + std::string(name) + "`";
}

// The wording follows the spelling of the number: 3 is "integer `3`", while 3.0 and 1e3 are
// "floating point `3.0`" and "floating point `1000.0`".
std::string found_number(std::string_view text) {
  const NumberReading number = read_number(text);
  switch (number.form) {
    case NumberReading::Form::unsigned_integer:
      return found_integer(number.unsigned_value);
    case NumberReading::Form::negative_integer:
      return found_integer(number.signed_value);
    case NumberReading::Form::floating_point:
      break;
  }
  return "floating point `" + display_float(number.floating_value) + "`";
}

}  // namespace

// Line breaks and other control characters are escaped, so the text can't break up the message it
// stands in.
std::string debug_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char escaped[16];
          std::snprintf(escaped, sizeof escaped, "\\u{%x}", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// An empty list would give a bare "one of ", so unknown_field and unknown_variant handle that case
// before calling.
std::string name_list(std::span<const std::string_view> names) {
  if (names.size() == 1) return quoted(names[0]);
  if (names.size() == 2) return quoted(names[0]) + " or " + quoted(names[1]);
  std::string out = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += quoted(names[i]);
  }
  return out;
}

std::string found(const Value& value) {
  switch (value.kind()) {
    case Kind::null:
      return "null";
    case Kind::boolean:
      return value.as_bool() ? "boolean `true`" : "boolean `false`";
    case Kind::number:
      return found_number(value.number_text());
    case Kind::string:
      // Tested before the text is read, so that a secret never enters a message.
      if (value.is_secret()) return "string " + std::string(Secret::redacted());
      return "string " + debug_string(value.as_string());
    case Kind::array:
      return "sequence";
    case Kind::object:
      return "map";
  }
  return "map";
}

// Two overloads, because neither type covers both negative numbers and those above
// 9223372036854775807.
std::string found_integer(std::uint64_t value) {
  return "integer `" + std::to_string(value) + "`";
}
std::string found_integer(std::int64_t value) {
  return "integer `" + std::to_string(value) + "`";
}

ReadError missing_field(std::string_view key) {
  return {"missing field " + quoted(key)};
}

ReadError duplicate_field(std::string_view key) {
  return {"duplicate field " + quoted(key)};
}

ReadError unknown_field(std::string_view key, std::span<const std::string_view> expected) {
  if (expected.empty()) return {"unknown field " + quoted(key) + ", there are no fields"};
  return {"unknown field " + quoted(key) + ", expected " + name_list(expected)};
}

ReadError unknown_variant(std::string_view name, std::span<const std::string_view> expected) {
  if (expected.empty()) return {"unknown variant " + quoted(name) + ", there are no variants"};
  return {"unknown variant " + quoted(name) + ", expected " + name_list(expected)};
}

// The number 5 where "a string" was expected gives "invalid type: integer `5`, expected a string".
ReadError invalid_type(const Value& found_value, std::string_view expected) {
  return invalid_type(found(found_value), expected);
}

ReadError invalid_type(std::string_view found_text, std::string_view expected) {
  return {"invalid type: " + std::string(found_text) + ", expected " + std::string(expected)};
}

// Takes finished text for what was found; a caller holding a Value can get it from found.
ReadError invalid_value(std::string_view found_text, std::string_view expected) {
  return {"invalid value: " + std::string(found_text) + ", expected " + std::string(expected)};
}

// Fits the two helpers below: 3 with elements_in_sequence(2) reads "invalid length 3, expected 2
// elements in sequence".
ReadError invalid_length(std::size_t length, std::string_view expected) {
  return {"invalid length " + std::to_string(length) + ", expected " + std::string(expected)};
}

std::string elements_in_sequence(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " element in sequence" : " elements in sequence");
}

std::string with_elements(std::string_view what, std::size_t count) {
  return std::string(what) + " with " + std::to_string(count) + (count == 1 ? " element" : " elements");
}

}  // namespace orlume::json::error
