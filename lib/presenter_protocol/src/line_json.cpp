/*
 * Turns one line of text into a JSON value and back, and picks typed values out of the result.
 * Parsing and writing go to the shared JSON code; the number helpers reread the number's own text,
 * and the form found there decides the conversion. A value of the wrong type gives none or nullptr
 * instead of an error.
 */
#include "orlume/presenter_protocol/line_json.hpp"

#include "orlume/core/json/number.hpp"
#include "orlume/presenter_protocol/limits.hpp"

namespace orlume::presenter_protocol {

Result<json::Value, json::ParseError> parse_line(std::string_view line) {
  return json::parse(line, json::ParseOptions{.max_depth = kMaxNesting});
}

Result<std::string, json::WriteError> write_line(const json::Value& message) {
  return json::write(message);
}

std::optional<std::int64_t> integer_of(const json::Value* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  json::NumberReading number = json::read_number(value->number_text());
  switch (number.form) {
    case json::NumberReading::Form::negative_integer:
      return number.signed_value;
    case json::NumberReading::Form::unsigned_integer:
      // 9223372036854775807 passes; one more would turn negative in the cast below.
      if (number.unsigned_value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<std::int64_t>(number.unsigned_value);
    case json::NumberReading::Form::floating_point: {
      double d = number.floating_value;
      // 2^63 is the first value past the range; every double below it converts exactly.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
      // The cast drops the fraction, so only an integral value compares equal afterwards: 3.5
      // becomes 3 and is refused. The range check has to come first, because converting a double
      // outside the range is undefined behaviour.
      auto whole = static_cast<std::int64_t>(d);
      if (static_cast<double>(whole) != d) return std::nullopt;
      return whole;
    }
  }
  return std::nullopt;
}

std::optional<double> number_of(const json::Value* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  json::NumberReading number = json::read_number(value->number_text());
  switch (number.form) {
    case json::NumberReading::Form::negative_integer:
      return static_cast<double>(number.signed_value);
    case json::NumberReading::Form::unsigned_integer:
      return static_cast<double>(number.unsigned_value);
    case json::NumberReading::Form::floating_point:
      return number.floating_value;
  }
  return std::nullopt;
}

// The result points into `object`, so it must not outlive it.
const std::string* string_member(const json::Value& object, std::string_view key) {
  const json::Value* member = object.find(key);
  return member != nullptr && member->is_string() ? &member->as_string() : nullptr;
}

}  // namespace orlume::presenter_protocol
