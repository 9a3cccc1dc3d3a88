/*
 * Decides byte by byte whether text may serve as an identifier or a handle. The ranges are plain
 * ASCII, so the locale plays no part and bytes above 0x7f fail whether char is signed or not.
 */
#include "text_rules.hpp"

#include <algorithm>

namespace orlume::link::detail {
namespace {

bool is_lower(char c) {
  return c >= 'a' && c <= 'z';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_letter(char c) {
  return is_lower(c) || (c >= 'A' && c <= 'Z');
}

bool is_identifier_byte(char c) {
  return is_letter(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool is_handle_byte(char c) {
  return is_lower(c) || is_digit(c) || c == '_';
}

}  // namespace

bool is_identifier_segment(std::string_view text) {
  return !text.empty() && text.size() <= 128 && std::ranges::all_of(text, is_identifier_byte) &&
         std::ranges::any_of(text, [](char c) { return c != '.'; });
}

bool is_handle(std::string_view text) {
  // The length test comes first because front() needs a non-empty view.
  return text.size() >= 3 && text.size() <= 24 && is_lower(text.front()) &&
         std::ranges::all_of(text, is_handle_byte);
}

}  // namespace orlume::link::detail
