#pragma once
// Writes a json::Value as compact JSON: members in their stored order, numbers as their text,
// RFC 8259 escapes ("/" left alone), non-ASCII as raw UTF-8. Strings that are not valid UTF-8
// are refused.

#include <string>
#include <string_view>

#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"

namespace orlume::json {

struct WriteError {
  std::string text;
  bool operator==(const WriteError&) const = default;
};

[[nodiscard]] Result<std::string, WriteError> write(const Value& value);
// Appends to `out`; on failure `out` holds a partial text.
[[nodiscard]] Result<void, WriteError> write_to(std::string& out, const Value& value);
// Appends `text` as it is. Every writer appends through these: when `out` outgrows its buffer the
// old buffer is wiped before it is released, since a written text may hold a secret.
void put(std::string& out, std::string_view text);
void put(std::string& out, char c);
// Appends `text` as a JSON string, as write_to() writes a string value.
[[nodiscard]] Result<void, WriteError> write_string_to(std::string& out, std::string_view text);

// The same value with every object's members in ascending byte order of their keys (stable for
// equal keys), nested objects included.
[[nodiscard]] Value sorted(Value value);

}  // namespace orlume::json
