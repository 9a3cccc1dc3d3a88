#include "orlume/core/url/form_urlencoded.hpp"

#include <algorithm>

#include "orlume/core/percent_encoding.hpp"
#include "utf8.hpp"

namespace orlume::url {
namespace {

std::string decode_form_text(std::string_view text) {
  std::string spaced(text);
  std::ranges::replace(spaced, '+', ' ');
  return detail::replace_invalid_utf8(percent::decode(spaced));
}

}  // namespace

std::vector<FormPair> form_urlencoded_parse(std::string_view text) {
  std::vector<FormPair> pairs;
  for (std::size_t start = 0; start <= text.size();) {
    const auto end = std::min(text.find('&', start), text.size());
    const auto piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const auto equals = piece.find('=');
    const auto name = piece.substr(0, equals);
    const auto value = equals == piece.npos ? std::string_view() : piece.substr(equals + 1);
    pairs.push_back({decode_form_text(name), decode_form_text(value)});
  }
  return pairs;
}

std::string form_urlencode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) {
    if (byte == ' ') {
      out += '+';
    } else {
      percent::encode_append(out, byte, percent::form_urlencoded_set);
    }
  }
  return out;
}

std::string form_urlencoded_serialize(std::span<const FormPair> pairs) {
  std::string out;
  std::string_view separator;
  for (const auto& pair : pairs) {
    out += separator;
    separator = "&";
    out += form_urlencode(pair.name);
    out += '=';
    out += form_urlencode(pair.value);
  }
  return out;
}

}  // namespace orlume::url
