/*
 * Checks percent-encoding from the bottom up: first which bytes each EncodeSet holds, then the
 * encoder that uses the sets, then the lenient and the strict decoder, and last that decoding
 * undoes encoding. A set holds the bytes to escape, so contains() being true means the byte is
 * written as "%XX". The set tests walk all 256 byte values, which catches a byte too many as well
 * as one missing.
 */
#include "orlume/core/percent_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orlume::percent {
namespace {

// Every byte value once, in order.
std::string all_bytes() {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// The bytes a set leaves as they are, in byte order.
std::string kept_by(const EncodeSet& set) {
  std::string kept;
  for (char byte : all_bytes()) {
    // The cast matters for bytes from 0x80 up, which are negative where char is signed.
    if (!set.contains(static_cast<unsigned char>(byte))) kept += byte;
  }
  return kept;
}

const std::string kAlphanumerics = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// kept_by() collects in byte order, so each expected string must be sorted by byte value: "-"
// (0x2D), "." (0x2E), "/" (0x2F), then the digits.
TEST(PercentEncodeSets, KeepExactlyTheBytesTheirRulesName) {
  struct Case {
    const char* set_name;
    EncodeSet set;
    std::string kept;
  } cases[] = {
      {"RFC 3986 unreserved", rfc3986_set,
       "-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~"},
      {"RFC 3986 path", rfc3986_path_set,
       "-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~"},
      {"form", form_urlencoded_set, "*-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"},
      {"component", component_set, "!'()*-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~"},
  };
  for (const auto& c : cases) EXPECT_EQ(kept_by(c.set), c.kept) << c.set_name;
}

// The sets form a tree, not a single line: path grows from query, not from special query, so "'"
// is not among the bytes that path escapes. A row's added bytes are those missing from the set
// named in before.
TEST(PercentEncodeSets, GrowFromControlsToComponentsAsTheUrlStandardNests) {
  // Each set escapes what the one before it does, and these bytes besides.
  struct Case {
    const char* set_name;
    EncodeSet set;
    EncodeSet before;
    std::string added;
  } cases[] = {
      {"fragment", fragment_set, c0_control_set, " \"<>`"},
      {"query", query_set, c0_control_set, " \"#<>"},
      {"special query", special_query_set, query_set, "'"},
      {"path", path_set, query_set, "?`{}"},
      {"userinfo", userinfo_set, path_set, "/:;=@[\\]^|"},
      {"component", component_set, userinfo_set, "$%&+,"},
      {"form", form_urlencoded_set, component_set, "!'()~"},
  };
  for (const auto& c : cases) {
    for (char byte : all_bytes()) {
      const auto b = static_cast<unsigned char>(byte);
      const bool added = c.added.find(byte) != std::string::npos;
      // An equality in both directions: a byte fails if it is escaped without being in before or
      // added, and also if it is in either of them but not escaped.
      EXPECT_EQ(c.set.contains(b), c.before.contains(b) || added) << c.set_name << " byte " << int(b);
    }
  }
  // Anchors the chain, as the rows above only compare sets with each other. The C0 set keeps 0x7F
  // - 0x20 = 95 bytes, as many as there are from space to "~".
  EXPECT_EQ(kept_by(c0_control_set).size(), 0x7F - 0x20u);
}

// Escaping works on bytes, not characters, so the two bytes of "\xC3\xA9" give two escapes. The
// row with a NUL passes its length of 4, since the text would otherwise end at its first byte. A
// space becomes "%20" even with the form set; writing "+" is left to form_urlencode().
TEST(PercentEncode, WritesEscapedBytesAsUpperCaseHex) {
  struct Case {
    std::string bytes;
    EncodeSet set;
    std::string encoded;
  } cases[] = {
      {"", rfc3986_set, ""},
      {kAlphanumerics + "-._~", rfc3986_set, kAlphanumerics + "-._~"},
      {":/?#[]@", rfc3986_set, "%3A%2F%3F%23%5B%5D%40"},
      {"!$&'()*+,;=", rfc3986_set, "%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
      {"a b%", rfc3986_set, "a%20b%25"},
      {"/home/jo/My Games", rfc3986_path_set, "/home/jo/My%20Games"},
      {"\xC3\xA9\xE2\x82\xAC", rfc3986_set, "%C3%A9%E2%82%AC"},
      {"\xF0\x9F\x8E\xAE", rfc3986_path_set, "%F0%9F%8E%AE"},
      {std::string("\x00\x1F\x7F\xFF", 4), c0_control_set, "%00%1F%7F%FF"},
      {"a b", form_urlencoded_set, "a%20b"},
      {"a b#c", query_set, "a%20b%23c"},
  };
  for (const auto& c : cases) EXPECT_EQ(encode(c.bytes, c.set), c.encoded) << c.bytes;
}

// Decoding is a single pass: "%2541" gives "%41", not "A". In "%%41" the first percent sign has no
// two hex digits after it and stays, and reading resumes at the next byte, which gives "%A". A "+"
// is not a space here.
TEST(PercentDecode, ReadsEscapesInEitherCaseAndLeavesMalformedOnesAsWritten) {
  struct Case {
    std::string text;
    std::string decoded;
  } cases[] = {
      {"", ""},
      {"%41%4a%4A", "AJJ"},
      {"a%20b", "a b"},
      {"a+b", "a+b"},
      {"%C3%A9", "\xC3\xA9"},
      {"%c3%a9", "\xC3\xA9"},
      {"%00", std::string(1, '\0')},
      {"%FF", "\xFF"},
      {"%", "%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"%%41", "%A"},
      {"100%", "100%"},
      {"%2541", "%41"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.text), c.decoded) << c.text;
}

// The number in DecodeError is the offset of the bad percent sign in the input, not in the decoded
// text: "%41%G1" fails at 3, although only one byte had been decoded by then.
TEST(PercentDecodeStrict, RefusesAPercentSignWithoutTwoHexDigitsNamingWhereItIs) {
  struct Case {
    std::string text;
    Result<std::string, DecodeError> decoded;
  } cases[] = {
      {"a%20b", "a b"},
      {"%C3%A9/", "\xC3\xA9/"},
      {"a+b", "a+b"},
      {"%", fail(DecodeError{0})},
      {"ab%4", fail(DecodeError{2})},
      {"a%zz", fail(DecodeError{1})},
      {"%41%G1", fail(DecodeError{3})},
      {"%%41", fail(DecodeError{0})},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_strict(c.text), c.decoded) << c.text;
  EXPECT_EQ(describe(DecodeError{3}), "malformed percent-escape at byte 3");
}

// Only a set that escapes "%" itself can be undone: elsewhere a written "%41" reads back as "A".
TEST(PercentEncoding, DecodingUndoesEncodingForEveryByteInTheSetsThatEscapePercent) {
  for (const auto& set : {component_set, form_urlencoded_set, rfc3986_set, rfc3986_path_set}) {
    const std::string encoded = encode(all_bytes(), set);
    EXPECT_EQ(decode(encoded), all_bytes());
    EXPECT_EQ(decode_strict(encoded), all_bytes());
  }
}

}  // namespace
}  // namespace orlume::percent
