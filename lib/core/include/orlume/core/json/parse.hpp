#pragma once
// Reads one JSON document into a json::Value: exactly one value, followed only by space, tab,
// line feed or carriage return; strict UTF-8; a nesting limit.

#include <cstddef>
#include <string>
#include <string_view>

#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"

namespace orlume::json {

struct ParseOptions {
  // Arrays and objects nested deeper than this are refused (the outermost one is level 1).
  std::size_t max_depth = 128;
};

// Text in the style "expected value at line 1 column 1".
struct ParseError {
  std::string text;
  bool operator==(const ParseError&) const = default;
};

[[nodiscard]] Result<Value, ParseError> parse(std::string_view text, ParseOptions options = {});

}  // namespace orlume::json
