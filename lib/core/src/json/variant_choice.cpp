/*
 * Picks an enum variant from a JSON value and words the errors for a bad pick. A variant can come
 * as a name, as an index where the enum allows it, or as an object with one key; each ends as an
 * index into `names`. RecordLabel supplies the type names that the messages show.
 */
#include <string>

#include "orlume/core/json/detail/enum_codec.hpp"
#include "orlume/core/json/detail/record_codec.hpp"

namespace orlume::json::detail {

// An underscore is dropped and raises the next letter: "round_box" gives "RoundBox". A digit after
// it uses up the raise, so "a_1b" gives "A1b".
std::string pascal_case(std::string_view snake) {
  std::string out;
  bool upper = true;
  for (const char c : snake) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return out;
}

std::string RecordLabel::variant_name() const {
  const std::string own = name_is_snake_case ? pascal_case(name) : std::string(name);
  if (union_name.empty()) return own;
  return std::string(union_name) + "::" + own;
}

std::string RecordLabel::text() const {
  return (union_name.empty() ? "struct " : "struct variant ") + variant_name();
}

std::string RecordLabel::unit_text() const {
  return "unit variant " + variant_name();
}

Result<std::size_t, ReadError> VariantChoice::choose_name(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  return fail(error::unknown_variant(name, names));
}

Result<std::size_t, ReadError> VariantChoice::choose(const Value& value) const {
  if (value.is_string()) return choose_name(value.string_text());
  if (value.is_number() && index_form) {
    const NumberReading number = read_number(value.number_text());
    if (number.form == NumberReading::Form::unsigned_integer) {
      // With three names, 2 is accepted and 3 is refused as outside 0 <= i < 3.
      if (number.unsigned_value < names.size()) return static_cast<std::size_t>(number.unsigned_value);
      return fail(error::invalid_value(error::found_integer(number.unsigned_value),
                                       "variant index 0 <= i < " + std::to_string(names.size())));
    }
  }
  // Negative and fractional numbers end here too, as do all numbers when index_form is off.
  return fail(error::invalid_type(value, expected));
}

// Reads {"name": null} or {"name": {}} as a variant without content; any other body is an error.
// The value must already be known to be an object.
Result<std::size_t, ReadError> choose_single_key(const VariantChoice& choice, const Value& value,
                                                 std::string_view enum_name) {
  const Object& members = value.as_object();
  // Also guards front() below against an empty object.
  if (members.size() != 1) return fail(error::invalid_value("map", "map with a single key"));
  const std::size_t index = ORLUME_TRY(choice.choose_name(members.front().key));
  const Value& body = members.front().value;
  if (body.is_null() || (body.is_object() && body.as_object().empty())) return index;
  const RecordLabel label{enum_name, choice.names[index], true};
  return fail(error::invalid_type(body, label.unit_text()));
}

}  // namespace orlume::json::detail
