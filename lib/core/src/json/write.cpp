/*
 * Writes a JSON value as compact text, without spaces, by appending to one string while walking
 * the value recursively. The first invalid UTF-8 in a key or string stops the walk, and the error
 * passes up through each level. When the buffer has to grow, the old one is wiped, so no written
 * text stays behind in freed memory. sorted() is a separate step that fixes the member order
 * beforehand.
 */
#include "orlume/core/json/write.hpp"

#include "orlume/core/secret.hpp"
#include "orlume/core/utf8.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orlume::json {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

}  // namespace

// Copies by hand because a string's own growth would free the old buffer with its text intact.
// With capacity 15, size 10 and 30 more bytes, it reserves max(30, 40) = 40.
void detail::grow(std::string& out, std::size_t more) {
  std::string larger;
  larger.reserve(std::max(out.capacity() * 2, out.size() + more));
  larger.append(out);
  orlume::wipe(out);
  out.swap(larger);
}

namespace {

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      put(out, "\\\"");
      return;
    case '\\':
      put(out, "\\\\");
      return;
    case '\b':
      put(out, "\\b");
      return;
    case '\f':
      put(out, "\\f");
      return;
    case '\n':
      put(out, "\\n");
      return;
    case '\r':
      put(out, "\\r");
      return;
    case '\t':
      put(out, "\\t");
      return;
    default:
      break;
  }
  put(out, "\\u00");
  put(out, hex_digits[c >> 4]);
  put(out, hex_digits[c & 0xf]);
}

// The bytes a string cannot hold as they are: control characters, quote and backslash are
// escaped, and bytes from 0x80 start a UTF-8 sequence that is checked.
constexpr std::array<bool, 256> needs_care = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 256; ++c) table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return table;
}();

}  // namespace

// Copies stretches of plain bytes in one go. For a, newline, b it puts "a" at the newline, then
// the escape, and "b" after the loop. On failure `out` keeps what was already put.
Result<void, WriteError> write_string_to(std::string& out, std::string_view text) {
  put(out, '"');
  std::size_t run = 0;  // start of the bytes still to be copied as they are
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!needs_care[c]) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = utf8_sequence_length(text, i);
      if (length == 0) return fail(WriteError{"invalid UTF-8 in string at byte " + std::to_string(i)});
      // A valid sequence stays in the current run and is copied with it, unescaped.
      i += length;
      continue;
    }
    put(out, text.substr(run, i - run));
    append_escape(out, c);
    run = ++i;
  }
  put(out, text.substr(run));
  put(out, '"');
  return {};
}

Result<void, WriteError> write_to(std::string& out, const Value& value) {
  switch (value.kind()) {
    case Kind::null:
      put(out, "null");
      return {};
    case Kind::boolean:
      put(out, value.as_bool() ? "true" : "false");
      return {};
    case Kind::number:
      // The number's text goes out unchanged, so no digits are lost to a conversion.
      put(out, value.number_text());
      return {};
    case Kind::string:
      return write_string_to(out, value.string_text());
    case Kind::array: {
      put(out, '[');
      bool first = true;
      for (const Value& item : value.as_array()) {
        if (!first) put(out, ',');
        first = false;
        ORLUME_TRY(write_to(out, item));
      }
      put(out, ']');
      return {};
    }
    case Kind::object: {
      put(out, '{');
      bool first = true;
      for (const Member& member : value.as_object()) {
        if (!first) put(out, ',');
        first = false;
        ORLUME_TRY(write_string_to(out, member.key));
        put(out, ':');
        ORLUME_TRY(write_to(out, member.value));
      }
      put(out, '}');
      return {};
    }
  }
  return {};
}

Result<std::string, WriteError> write(const Value& value) {
  std::string out;
  ORLUME_TRY(write_to(out, value));
  return out;
}

// Children are sorted before their parent, and arrays keep their order. Keys compare byte by byte,
// so "B" comes before "a".
Value sorted(Value value) {
  if (value.is_array()) {
    for (Value& item : value.as_array()) item = sorted(std::move(item));
  } else if (value.is_object()) {
    Object& members = value.as_object();
    for (Member& member : members) member.value = sorted(std::move(member.value));
    // Stable, so members with equal keys keep their relative order.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.key < b.key; });
  }
  return value;
}

}  // namespace orlume::json
