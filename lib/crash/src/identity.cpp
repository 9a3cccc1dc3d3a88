/*
 * Reduces an event to one text, built from its last exception's type, value and location or,
 * without exceptions, from its message, with digits zeroed so that "item 12" and "item 47" come
 * out equal.
 */
#include <fmt/format.h>

#include <algorithm>

#include "orlume/core/json/read_error.hpp"
#include "orlume/crash/cap.hpp"

namespace orlume::crash {
namespace {

std::string zero_digits(std::string_view text) {
  std::string out(text);
  std::ranges::replace_if(
      out, [](char c) { return c >= '0' && c <= '9'; }, '0');
  return out;
}

std::string debug_form(const std::optional<std::string>& text) {
  return text ? "Some(" + json::error::debug_string(*text) + ")" : "None";
}

std::string debug_form(const std::optional<std::uint64_t>& number) {
  return number ? fmt::format("Some({})", *number) : "None";
}

std::string location(const Exception& exception) {
  if (!exception.stacktrace || exception.stacktrace->frames.empty()) return "";
  // The traces built by crash_event and current_stacktrace end with the innermost call, so this is
  // the frame nearest the failure.
  const Frame& last = exception.stacktrace->frames.back();
  return debug_form(last.function) + ":" + debug_form(last.lineno);
}

}  // namespace

std::string identity(const Event& event) {
  if (event.exception && !event.exception->values.empty()) {
    const Exception& last = event.exception->values.back();
    // Type "panic", value "item 12" and no stack trace give "panic|item 00|".
    return last.type.value_or("") + "|" + zero_digits(last.value.value_or("")) + "|" + location(last);
  }
  return zero_digits(event.message.value_or(""));
}

}  // namespace orlume::crash
