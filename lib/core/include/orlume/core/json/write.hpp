#pragma once
// Writes a json::Value as compact JSON: members in their stored order, numbers as their text,
// RFC 8259 escapes ("/" left alone), non-ASCII as raw UTF-8. Strings that are not valid UTF-8
// are refused.

#include <cstddef>
#include <cstring>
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
namespace detail {
// Makes room for `more` bytes after `out`'s text: a larger buffer, the old one wiped before it is
// released, since a written text may hold a secret.
void grow(std::string& out, std::size_t more);
}  // namespace detail

// Appends `text` as it is. Every writer appends through these, so a buffer `out` outgrows is wiped
// (detail::grow). Inline, as writing a record is mostly many short appends.
inline void put(std::string& out, std::string_view text) {
  // An empty view may point nowhere, which memcpy must not be given even for no bytes.
  if (text.empty()) return;
  const std::size_t at = out.size();
  if (text.size() > out.capacity() - at) detail::grow(out, text.size());
  // The room is there, so this only copies and sets the length.
  out.resize_and_overwrite(at + text.size(), [&](char* data, std::size_t size) {
    std::memcpy(data + at, text.data(), text.size());
    return size;
  });
}
inline void put(std::string& out, char c) {
  if (out.size() == out.capacity()) detail::grow(out, 1);
  out.push_back(c);
}
// Appends `text` as a JSON string, as write_to() writes a string value.
[[nodiscard]] Result<void, WriteError> write_string_to(std::string& out, std::string_view text);

// The same value with every object's members in ascending byte order of their keys (stable for
// equal keys), nested objects included.
[[nodiscard]] Value sorted(Value value);

}  // namespace orlume::json
