#pragma once
// Percent-encoding: a byte written as "%XX" (upper-case hex), and back. Which bytes are escaped is an
// encode set: the URL Standard's sets for URL components and forms, RFC 3986's for addresses made
// by hand.
//
//   percent::encode("a b/é", percent::rfc3986_path_set)  // "a%20b/%C3%A9"
//   percent::decode_strict("a%2")                        // DecodeError{1}

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"

namespace orlume::percent {

// The bytes a set writes as "%XX"; every other byte is written as it is.
class EncodeSet {
 public:
  // The bytes outside printable ASCII (C0 controls, DEL and every byte above 0x7E) and those in `more`.
  static constexpr EncodeSet controls_and(std::string_view more) {
    EncodeSet set;
    for (unsigned byte = 0; byte < 256; ++byte) {
      if (byte < 0x20 || byte > 0x7E) set.add(static_cast<unsigned char>(byte));
    }
    return set.plus(more);
  }
  // Every byte except ASCII letters and digits and those in `kept`.
  static constexpr EncodeSet all_but_alphanumerics_and(std::string_view kept) {
    EncodeSet set;
    for (unsigned byte = 0; byte < 256; ++byte) {
      const bool alphanumeric =
          (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
      if (!alphanumeric && kept.find(static_cast<char>(byte)) == std::string_view::npos) {
        set.add(static_cast<unsigned char>(byte));
      }
    }
    return set;
  }
  // This set with the bytes of `more` added.
  [[nodiscard]] constexpr EncodeSet plus(std::string_view more) const {
    EncodeSet set = *this;
    for (char c : more) set.add(static_cast<unsigned char>(c));
    return set;
  }
  [[nodiscard]] constexpr bool contains(unsigned char byte) const {
    return (words_[byte / 64] >> (byte % 64) & 1) != 0;
  }

 private:
  constexpr void add(unsigned char byte) { words_[byte / 64] |= std::uint64_t{1} << (byte % 64); }
  std::array<std::uint64_t, 4> words_{};
};

// The URL Standard's percent-encode sets, each a superset of the one before it.
inline constexpr EncodeSet c0_control_set = EncodeSet::controls_and("");
inline constexpr EncodeSet fragment_set = c0_control_set.plus(" \"<>`");
inline constexpr EncodeSet query_set = c0_control_set.plus(" \"#<>");
inline constexpr EncodeSet special_query_set = query_set.plus("'");
inline constexpr EncodeSet path_set = query_set.plus("?`{}");
inline constexpr EncodeSet userinfo_set = path_set.plus("/:;=@[\\]^|");
inline constexpr EncodeSet component_set = userinfo_set.plus("$%&+,");
// Everything but ASCII letters, digits and "*-._" (a form writes the space as "+" instead).
inline constexpr EncodeSet form_urlencoded_set = component_set.plus("!'()~");

// RFC 3986: everything but the unreserved characters, ASCII letters, digits and "-._~".
inline constexpr EncodeSet rfc3986_set = EncodeSet::all_but_alphanumerics_and("-._~");
// The same with "/" kept: the segments of a path escaped, the separators between them not.
inline constexpr EncodeSet rfc3986_path_set = EncodeSet::all_but_alphanumerics_and("-._~/");

void encode_append(std::string& out, char byte, const EncodeSet& set);
void encode_append(std::string& out, std::string_view bytes, const EncodeSet& set);
[[nodiscard]] std::string encode(std::string_view bytes, const EncodeSet& set);

// "%XX" (hex digits in either case) becomes its byte; a "%" without two hex digits after it stays as
// written, as the URL Standard reads it. Nothing else changes: "+" stays "+".
[[nodiscard]] std::string decode(std::string_view text);

// A "%" that two hex digits do not follow, at this byte offset of the text.
struct DecodeError {
  std::size_t offset = 0;
  bool operator==(const DecodeError&) const = default;
};
// "malformed percent-escape at byte N"
[[nodiscard]] std::string describe(const DecodeError& error);

// As decode, but a malformed escape is refused.
[[nodiscard]] Result<std::string, DecodeError> decode_strict(std::string_view text);

}  // namespace orlume::percent
