#include "orlume/core/json/write.hpp"

#include "orlume/core/utf8.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orlume::json {
namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  out += "\\u00";
  out += hex_digits[c >> 4];
  out += hex_digits[c & 0xf];
}

}  // namespace

Result<void, WriteError> write_string_to(std::string& out, std::string_view text) {
  out += '"';
  std::size_t run = 0;  // start of the bytes still to be copied as they are
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8_sequence_length(text, i);
      if (length == 0) return fail(WriteError{"invalid UTF-8 in string at byte " + std::to_string(i)});
      i += length;
      continue;
    }
    if (c < 0x20 || c == '"' || c == '\\') {
      out.append(text, run, i - run);
      append_escape(out, c);
      run = i + 1;
    }
    ++i;
  }
  out.append(text, run, text.size() - run);
  out += '"';
  return {};
}

Result<void, WriteError> write_to(std::string& out, const Value& value) {
  switch (value.kind()) {
    case Kind::null:
      out += "null";
      return {};
    case Kind::boolean:
      out += value.as_bool() ? "true" : "false";
      return {};
    case Kind::number:
      out += value.number_text();
      return {};
    case Kind::string:
      return write_string_to(out, value.as_string());
    case Kind::array: {
      out += '[';
      bool first = true;
      for (const Value& item : value.as_array()) {
        if (!first) out += ',';
        first = false;
        ORLUME_TRY(write_to(out, item));
      }
      out += ']';
      return {};
    }
    case Kind::object: {
      out += '{';
      bool first = true;
      for (const Member& member : value.as_object()) {
        if (!first) out += ',';
        first = false;
        ORLUME_TRY(write_string_to(out, member.key));
        out += ':';
        ORLUME_TRY(write_to(out, member.value));
      }
      out += '}';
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

Value sorted(Value value) {
  if (value.is_array()) {
    for (Value& item : value.as_array()) item = sorted(std::move(item));
  } else if (value.is_object()) {
    Object& members = value.as_object();
    for (Member& member : members) member.value = sorted(std::move(member.value));
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.key < b.key; });
  }
  return value;
}

}  // namespace orlume::json
