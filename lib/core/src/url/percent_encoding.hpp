#pragma once
// The URL Standard's percent-encode sets, each a superset of the one before it.

#include <string>
#include <string_view>

namespace orlume::url::detail {

enum class EncodeSet {
  c0_control,
  fragment,
  query,
  special_query,
  path,
  userinfo,
  component,
  form_urlencoded,
};

bool in_encode_set(unsigned char byte, EncodeSet set);

// Appends the bytes of text, writing those in set as "%XX" (upper-case hex).
void percent_encode_append(std::string& out, std::string_view text, EncodeSet set);
void percent_encode_append(std::string& out, char byte, EncodeSet set);

// "%XX" becomes its byte; a "%" not followed by two hex digits stays as it is.
std::string percent_decode(std::string_view text);

bool is_hex_digit(char c);
int hex_value(char c);

}  // namespace orlume::url::detail
