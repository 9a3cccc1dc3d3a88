#include "orlume/core/json/number.hpp"
#include "orlume/social/rivals.hpp"

namespace orlume::json {

using auth::social::rivals::Rating;

Result<Rating, ReadError> Codec<Rating>::read(const Value& value) {
  if (!value.is_number()) return fail(error::invalid_type(value, "a number"));
  const NumberReading number = read_number(value.number_text());
  switch (number.form) {
    case NumberReading::Form::unsigned_integer:
      return Rating{std::to_string(number.unsigned_value)};
    case NumberReading::Form::negative_integer:
      return Rating{std::to_string(number.signed_value)};
    case NumberReading::Form::floating_point:
      break;
  }
  // A fraction, an exponent or an integer past 64 bits: the text is the value. Minus zero is an
  // integer that fits.
  if (value.number_text() == "-0") return Rating{"0"};
  return Rating{std::string(value.number_text())};
}

}  // namespace orlume::json
