/*
 * Turns the text of an IPv6 address into eight 16-bit pieces, and such pieces into bracketed text.
 * parse_ipv6 makes an Ipv6Reader for one pass: read() loops over the text, read_piece() stores a
 * hex group or hands over to read_ipv4_tail(), and spread_around_compression() finally moves the
 * pieces after "::" to the end. pointer_ and piece_ carry the position between these methods, so a
 * reader serves a single read().
 */
#include "ipv6.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "orlume/core/hex.hpp"

namespace orlume::url::detail {
namespace {

constexpr int eof = -1;

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// Walks the text once, filling the pieces; compress is where "::" stood.
class Ipv6Reader {
 public:
  explicit Ipv6Reader(std::string_view text) : text_(text) {}

  Result<Ipv6Address, UrlError> read() {
    if (c() == ':') {
      if (!next_is(':')) return invalid();
      pointer_ += 2;
      // A leading "::" counts as one zero piece, so compress_ is 1 here and address_[0] stays 0.
      compress_ = ++piece_;
    }
    while (c() != eof) {
      // Checked before anything is stored, so a ninth group fails instead of writing past the
      // array.
      if (piece_ == 8) return invalid();
      // read_piece() has already consumed the ":" after a group, so a ":" found here right after
      // one is the second half of "::".
      if (c() == ':') {
        if (compress_) return invalid();
        ++pointer_;
        compress_ = ++piece_;
        continue;
      }
      if (!read_piece()) return invalid();
      if (ended_with_ipv4_) break;
    }
    if (compress_) {
      spread_around_compression();
    } else if (piece_ != 8) {
      return invalid();
    }
    return address_;
  }

 private:
  // The cast keeps bytes above 0x7F from turning negative, where 0xFF could pass for eof.
  int c() const { return pointer_ < text_.size() ? static_cast<unsigned char>(text_[pointer_]) : eof; }
  bool next_is(char expected) const { return pointer_ + 1 < text_.size() && text_[pointer_ + 1] == expected; }
  static std::unexpected<UrlError> invalid() { return fail(UrlError{UrlErrorKind::ipv6_invalid}); }

  // One hex piece and the ":" after it, or the dotted IPv4 tail.
  bool read_piece() {
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && c() != eof && hex::is_digit(static_cast<char>(c()))) {
      value = value * 16 + hex::digit_value(static_cast<char>(c()));
      ++pointer_;
      ++length;
    }
    if (c() == '.') {
      if (length == 0) return false;
      // The digits just read as hex are really the first decimal number of the tail, so step back
      // and read them again.
      pointer_ -= length;
      ended_with_ipv4_ = true;
      return read_ipv4_tail();
    }
    if (c() == ':') {
      ++pointer_;
      // A single ":" may not end the text. In "1::" the second colon is still there, and read()
      // handles it.
      if (c() == eof) return false;
    } else if (c() != eof) {
      return false;
    }
    address_[piece_++] = static_cast<std::uint16_t>(value);
    return true;
  }

  bool read_ipv4_tail() {
    // The tail fills two pieces, so it has to start at piece 6 or earlier.
    if (piece_ > 6) return false;
    int numbers_seen = 0;
    while (c() != eof) {
      if (numbers_seen > 0) {
        if (c() != '.' || numbers_seen >= 4) return false;
        ++pointer_;
      }
      const auto part = read_ipv4_part();
      if (!part) return false;
      // Two numbers share a piece: 192.168 gives 192 * 0x100 + 168 = 0xC0A8.
      address_[piece_] = static_cast<std::uint16_t>(address_[piece_] * 0x100 + *part);
      ++numbers_seen;
      if (numbers_seen == 2 || numbers_seen == 4) ++piece_;
    }
    return numbers_seen == 4;
  }

  // A decimal number up to 255 without a leading zero.
  std::optional<unsigned> read_ipv4_part() {
    if (!is_digit(c())) return std::nullopt;
    std::optional<unsigned> part;
    while (is_digit(c())) {
      const unsigned digit = static_cast<unsigned>(c() - '0');
      if (!part) {
        part = digit;
      } else if (*part == 0) {
        return std::nullopt;
      } else {
        *part = *part * 10 + digit;
      }
      if (*part > 255) return std::nullopt;
      ++pointer_;
    }
    return part;
  }

  void spread_around_compression() {
    // For "1::2" piece_ is 3 and compress_ is 2, so one swap moves the 2 from index 2 to index 7
    // and leaves a zero behind.
    std::size_t swaps = piece_ - *compress_;
    for (std::size_t index = 7; index != 0 && swaps > 0; --index, --swaps) {
      std::swap(address_[index], address_[*compress_ + swaps - 1]);
    }
  }

  std::string_view text_;
  std::size_t pointer_ = 0;
  std::size_t piece_ = 0;
  std::optional<std::size_t> compress_;
  bool ended_with_ipv4_ = false;
  Ipv6Address address_{};
};

// The first longest run of at least two zero pieces, as (start, length).
std::pair<std::size_t, std::size_t> longest_zero_run(const Ipv6Address& address) {
  std::pair<std::size_t, std::size_t> best{0, 0};
  for (std::size_t start = 0; start < 8;) {
    std::size_t end = start;
    while (end < 8 && address[end] == 0) ++end;
    // The strict comparison keeps the earlier of two equally long runs.
    if (end - start > best.second) best = {start, end - start};
    start = end == start ? start + 1 : end;
  }
  return best;
}

}  // namespace

Result<Ipv6Address, UrlError> parse_ipv6(std::string_view text) {
  return Ipv6Reader(text).read();
}

std::string serialize_ipv6(const Ipv6Address& address) {
  const auto [run_start, run_length] = longest_zero_run(address);
  const bool compress = run_length >= 2;
  std::string out = "[";
  for (std::size_t index = 0; index < 8; ++index) {
    if (compress && index == run_start) {
      // Past index 0 the previous piece has already written a ":", so one more completes the "::".
      out += index == 0 ? "::" : ":";
      index += run_length - 1;
      continue;
    }
    std::array<char, 4> piece{};
    const auto written = std::to_chars(piece.data(), piece.data() + piece.size(), address[index], 16);
    out.append(piece.data(), written.ptr);
    if (index != 7) out += ':';
  }
  out += ']';
  return out;
}

}  // namespace orlume::url::detail
