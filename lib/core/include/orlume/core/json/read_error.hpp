#pragma once
// The reader's failure value and the one place its texts are assembled, so every record fails
// with the same words: "missing field `x`", "invalid type: string \"x\", expected u64", ...

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "orlume/core/json/value.hpp"

namespace orlume::json {

struct ReadError {
  std::string text;
  bool operator==(const ReadError&) const = default;
};

namespace error {

// "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string name_list(std::span<const std::string_view> names);
// How a found value is named: "null", "boolean `true`", "integer `5`", "floating point `1.5`",
// "string \"x\"", "sequence", "map".
std::string found(const Value& value);
std::string found_integer(std::uint64_t value);
// A text as the reader's texts show it: in double quotes, with quotes, backslashes and control
// characters escaped ("\u{1b}").
std::string debug_string(std::string_view text);
std::string found_integer(std::int64_t value);

ReadError missing_field(std::string_view key);
ReadError duplicate_field(std::string_view key);
// "unknown field `x`, expected ..." or, for a record without members, "..., there are no fields".
ReadError unknown_field(std::string_view key, std::span<const std::string_view> expected);
ReadError unknown_variant(std::string_view name, std::span<const std::string_view> expected);
ReadError invalid_type(const Value& found_value, std::string_view expected);
ReadError invalid_type(std::string_view found_text, std::string_view expected);
ReadError invalid_value(std::string_view found_text, std::string_view expected);
ReadError invalid_length(std::size_t length, std::string_view expected);
// "N elements in sequence" / "1 element in sequence".
std::string elements_in_sequence(std::size_t count);
// "<what> with N elements" / "<what> with 1 element".
std::string with_elements(std::string_view what, std::size_t count);

}  // namespace error
}  // namespace orlume::json
