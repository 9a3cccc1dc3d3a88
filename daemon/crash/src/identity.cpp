#include <fmt/format.h>

#include <algorithm>

#include "orlume/crash/cap.hpp"

namespace orlume::crash {
namespace {

// Replaces digit by digit, so the length still counts: "9" becomes "0" but "10" becomes "00".
std::string zero_digits(std::string_view text) {
  std::string out(text);
  std::ranges::replace_if(
      out, [](char c) { return c >= '0' && c <= '9'; }, '0');
  return out;
}

// A text in debug form: double quotes, with quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += fmt::format("\\u{{{:x}}}", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string debug_form(const std::optional<std::string>& text) {
  return text ? "Some(" + quoted(*text) + ")" : "None";
}

std::string debug_form(const std::optional<std::uint64_t>& number) {
  return number ? fmt::format("Some({})", *number) : "None";
}

std::string location(const Exception& exception) {
  if (!exception.stacktrace || exception.stacktrace->frames.empty()) return "";
  const Frame& last = exception.stacktrace->frames.back();
  return debug_form(last.function) + ":" + debug_form(last.lineno);
}

}  // namespace

std::string identity(const Event& event) {
  if (event.exception && !event.exception->values.empty()) {
    const Exception& last = event.exception->values.back();
    return last.type.value_or("") + "|" + zero_digits(last.value.value_or("")) + "|" + location(last);
  }
  return zero_digits(event.message.value_or(""));
}

}  // namespace orlume::crash
