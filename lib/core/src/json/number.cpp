/*
 * Reads JSON number texts as integers or doubles and writes doubles back as text in two styles.
 * read_number tries a whole 64-bit integer first and falls back on to_double for fractions,
 * exponents, "-0" and integers out of range. number_text gives the JSON form, which may carry an
 * exponent, while display_float places the digits without one and has words for NaN and the
 * infinities.
 */
#include "orlume/core/json/number.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orlume::json {
namespace {

double to_double(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1e400" becomes infinity and "1e-400" becomes 0. strtod needs a terminating null, which the
  // view may lack, hence the copy.
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on overflow or underflow; strtod saturates as JSON readers do.
    return std::strtod(std::string(text).c_str(), nullptr);
  }
  return value;
}

}  // namespace

// The text must be a non-empty JSON number: its first character is read unchecked, and malformed
// text is not reported.
NumberReading read_number(std::string_view text) {
  NumberReading reading;
  // An integer is read whole; a fraction or exponent stops the reading short. "-0" is negative
  // zero, a floating point value.
  if (text != "-0") {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.front() == '-') {
      std::int64_t value = 0;
      const auto [end, ec] = std::from_chars(first, last, value);
      if (ec == std::errc() && end == last) {
        reading.form = NumberReading::Form::negative_integer;
        reading.signed_value = value;
        return reading;
      }
    } else {
      std::uint64_t value = 0;
      const auto [end, ec] = std::from_chars(first, last, value);
      // "1.5" stops at the point, so end falls short of last. 18446744073709551616 is one above
      // the range and sets ec; both go on to the floating point reading.
      if (ec == std::errc() && end == last) {
        reading.form = NumberReading::Form::unsigned_integer;
        reading.unsigned_value = value;
        return reading;
      }
    }
  }
  reading.form = NumberReading::Form::floating_point;
  reading.floating_value = to_double(text);
  return reading;
}

std::string number_text(double value) {
  // JSON has no spelling for NaN or infinity.
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) {
    // 3.0 comes out of to_chars as "3"; the added ".0" makes read_number see a floating point
    // value again.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
  }
  // "1e-07" -> "1e-7", "1e+300" -> "1e300".
  std::size_t digits = e + 1;
  if (text[digits] == '+') text.erase(digits, 1);
  if (text[digits] == '-') ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

std::string display_float(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // Shortest round-trip digits, then placed without an exponent.
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view scientific(buffer, end);
  const std::size_t e = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, e);
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  std::string text;
  if (mantissa.front() == '-') {
    text += '-';
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // 123.45 is "1.2345e+02", so digits is "12345", point is 3 and the result "123.45". 0.00125 is
  // "1.25e-03": point is -2, which puts two zeros after "0.". 1000 has the single digit "1" and
  // point 4, so three zeros are added before ".0".
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    text += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0') + ".0";
  } else {
    text += digits.substr(0, point) + "." + digits.substr(point);
  }
  return text;
}

}  // namespace orlume::json
