#pragma once
// What a number's text holds, as the reader sees it: an integer within u64 or i64, or else a
// floating point value.

#include <cstdint>
#include <string>
#include <string_view>

namespace orlume::json {

struct NumberReading {
  enum class Form : std::uint8_t { unsigned_integer, negative_integer, floating_point };
  Form form = Form::floating_point;
  std::uint64_t unsigned_value = 0;
  std::int64_t signed_value = 0;
  double floating_value = 0;
};

// `text` is a JSON number as the parser accepted it.
NumberReading read_number(std::string_view text);

// Shortest text that reads back as `value`, always with a fraction or exponent ("16.0", "1.5",
// "1e+300"); null for values JSON cannot carry.
std::string number_text(double value);
// Shortest digits without exponent, with ".0" when integral ("10.0", "18446744073709552000.0").
std::string display_float(double value);

}  // namespace orlume::json
