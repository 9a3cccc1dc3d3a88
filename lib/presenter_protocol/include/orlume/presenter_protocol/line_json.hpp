#pragma once
// One line of the channel as a JSON value: parsed with the shared checks (strict UTF-8, nothing but
// white space after the value, at most kMaxNesting levels) and written compact.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/core/result.hpp"

namespace orlume::presenter_protocol {

[[nodiscard]] Result<json::Value, json::ParseError> parse_line(std::string_view line);

// The compact text of `message` without a line feed (the writer adds it with the text in one write).
[[nodiscard]] Result<std::string, json::WriteError> write_line(const json::Value& message);

// A number whose value is integral and fits a signed 64-bit integer: 3, 3.0 and 3e0 qualify, 3.5
// does not. None for anything else, a missing member (nullptr) included.
[[nodiscard]] std::optional<std::int64_t> integer_of(const json::Value* value);

// Any number as a double (an integer beyond 2^53 rounded); none for anything else.
[[nodiscard]] std::optional<double> number_of(const json::Value* value);

// The member `key` of an object as a string, or none.
[[nodiscard]] const std::string* string_member(const json::Value& object, std::string_view key);

}  // namespace orlume::presenter_protocol
