#pragma once
// application/x-www-form-urlencoded: parsing, as a query string is read, and writing.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orlume::url {

struct FormPair {
  std::string name;
  std::string value;

  bool operator==(const FormPair&) const = default;
};

// Splits at "&" (empty pieces skipped), name and value at the first "=", reads "+" as a space and
// decodes percent-escapes. Names and values are UTF-8; invalid sequences become U+FFFD.
std::vector<FormPair> form_urlencoded_parse(std::string_view text);

// A name or value as a form writes it: a space as "+", ASCII letters, digits and "*-._" as they
// are, every other byte as "%XX".
std::string form_urlencode(std::string_view text);
// The pairs as "name=value", joined by "&".
std::string form_urlencoded_serialize(std::span<const FormPair> pairs);

}  // namespace orlume::url
