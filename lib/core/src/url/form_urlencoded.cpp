#include "orlume/core/url/form_urlencoded.hpp"

#include <algorithm>

#include "orlume/core/percent_encoding.hpp"
#include "orlume/core/secret.hpp"
#include "utf8.hpp"

namespace orlume::url {
namespace {

// A form text may carry a secret (a captcha token in a completion address): each buffer on the way
// is wiped, and none grows, so the decoded text is the only copy left.
std::string decode_form_text(std::string_view text) {
  std::string spaced(text);
  std::ranges::replace(spaced, '+', ' ');
  std::string decoded = percent::decode(spaced);
  wipe(spaced);
  std::string valid = detail::replace_invalid_utf8(decoded);
  wipe(decoded);
  return valid;
}

}  // namespace

std::vector<FormPair> form_urlencoded_parse(std::string_view text) {
  std::vector<FormPair> pairs;
  // Room for every pair at once: a growth would leave short texts behind in the old buffer.
  pairs.reserve(static_cast<std::size_t>(std::ranges::count(text, '&')) + 1);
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
