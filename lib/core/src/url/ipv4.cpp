/*
 * Reads the dotted and shorthand spellings of an IPv4 address into one 32-bit value, and writes
 * such a value back as four decimal numbers. ends_in_number looks at the last label alone, so it
 * can accept text that parse_ipv4 then rejects, such as "1.2.3.4.5". Both split at dots, forgive
 * one trailing dot and read numbers through parse_ipv4_number.
 */
#include "ipv4.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "orlume/core/hex.hpp"

namespace orlume::url::detail {
namespace {

// Anything above this fails every range check, so larger values need not be exact.
constexpr std::uint64_t saturation = std::uint64_t{1} << 40;

// Empty pieces are kept, so the result has at least one element and callers may use back(): ""
// gives one empty piece, "1." gives "1" and "".
std::vector<std::string_view> split_at_dots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == text.npos ? text.npos : dot - start));
    if (dot == text.npos) return parts;
    start = dot + 1;
  }
}

int digit_value(char c, int radix) {
  const int value = radix == 16 ? hex::digit_value(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
  return value < radix ? value : -1;
}

// A decimal, "0"-prefixed octal or "0x"-prefixed hexadecimal number; null when it is none of them.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int radix = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // A bare "0x" leaves no digits, so the loop below is skipped and the value is 0.
    text.remove_prefix(2);
    radix = 16;
  } else if (text.size() >= 2 && text[0] == '0') {
    text.remove_prefix(1);
    radix = 8;
  }
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = digit_value(c, radix);
    if (digit < 0) return std::nullopt;
    // Capping at each step keeps the next multiplication within 64 bits, however long the text is.
    value = std::min(value * radix + digit, saturation);
  }
  return value;
}

std::vector<std::string_view> parts_without_trailing_empty(std::string_view text) {
  auto parts = split_at_dots(text);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  return parts;
}

}  // namespace

bool ends_in_number(std::string_view domain) {
  auto parts = split_at_dots(domain);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const auto last = parts.back();
  // All-digit text counts even when it does not parse: "09" is invalid octal, yet still a number
  // here.
  if (!last.empty() && last.find_first_not_of("0123456789") == last.npos) return true;
  return parse_ipv4_number(last).has_value();
}

Result<std::uint32_t, UrlError> parse_ipv4(std::string_view text) {
  const auto parts = parts_without_trailing_empty(text);
  if (parts.size() > 4) return fail(UrlError{UrlErrorKind::ipv4_too_many_parts});
  std::vector<std::uint64_t> numbers;
  for (auto part : parts) {
    const auto number = parse_ipv4_number(part);
    if (!number) return fail(UrlError{UrlErrorKind::ipv4_non_numeric_part});
    numbers.push_back(*number);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return fail(UrlError{UrlErrorKind::ipv4_out_of_range_part});
  }
  // The last number fills all the bytes the earlier ones leave. With two parts the limit is 1 <<
  // 24, so "127.1" becomes 0x7F000001.
  const std::uint64_t last_limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= last_limit) return fail(UrlError{UrlErrorKind::ipv4_out_of_range_part});
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  return static_cast<std::uint32_t>(address);
}

std::string serialize_ipv4(std::uint32_t address) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    out += std::to_string((address >> shift) & 0xFF);
    if (shift > 0) out += '.';
  }
  return out;
}

}  // namespace orlume::url::detail
