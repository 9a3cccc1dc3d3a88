/*
 * Percent-encodes the bytes that a chosen set names, and decodes "%XX" back into bytes.
 * in_encode_set decides for one byte, and both percent_encode_append overloads go through it. The
 * path set builds on the query set, userinfo on path, component on userinfo and form_urlencoded on
 * component, so a character added to one of them also reaches those built on it.
 */
#include "percent_encoding.hpp"

namespace orlume::url::detail {
namespace {

bool is_one_of(unsigned char byte, std::string_view set) {
  return set.find(static_cast<char>(byte)) != set.npos;
}

bool in_query_set(unsigned char b) {
  return is_one_of(b, " \"#<>");
}
bool in_path_set(unsigned char b) {
  return in_query_set(b) || is_one_of(b, "?`{}");
}
bool in_userinfo_set(unsigned char b) {
  return in_path_set(b) || is_one_of(b, "/:;=@[\\]^|");
}
bool in_component_set(unsigned char b) {
  return in_userinfo_set(b) || is_one_of(b, "$%&+,");
}

}  // namespace

bool in_encode_set(unsigned char b, EncodeSet set) {
  // Controls, DEL and non-ASCII bytes are encoded whatever the set, so the lists below name
  // printable characters only.
  if (b < 0x20 || b > 0x7E) return true;
  switch (set) {
    case EncodeSet::c0_control:
      return false;
    case EncodeSet::fragment:
      // Listed on its own: it has "`", which the query set lacks, but not "#".
      return is_one_of(b, " \"<>`");
    case EncodeSet::query:
      return in_query_set(b);
    case EncodeSet::special_query:
      return in_query_set(b) || b == '\'';
    case EncodeSet::path:
      return in_path_set(b);
    case EncodeSet::userinfo:
      return in_userinfo_set(b);
    case EncodeSet::component:
      return in_component_set(b);
    case EncodeSet::form_urlencoded:
      return in_component_set(b) || is_one_of(b, "!'()~");
  }
  return true;
}

void percent_encode_append(std::string& out, char byte, EncodeSet set) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // char may be signed; without the cast, byte 0xE9 could give a negative index instead of "%E9".
  const auto b = static_cast<unsigned char>(byte);
  if (!in_encode_set(b, set)) {
    out += byte;
    return;
  }
  out += '%';
  out += digits[b >> 4];
  out += digits[b & 0xF];
}

void percent_encode_append(std::string& out, std::string_view text, EncodeSet set) {
  // text must not view out itself, since an append can move its storage.
  for (char byte : text) percent_encode_append(out, byte, set);
}

bool is_hex_digit(char c) {
  return hex_value(c) >= 0;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && is_hex_digit(text[i + 1]) && is_hex_digit(text[i + 2])) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      // Skips both digits, so decoded output is not decoded again: "%2541" gives "%41".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace orlume::url::detail
