// The minisign public key and signature readers, which take the file text or its Base64.
// Properties: both forms read alike, and checking an accepted signature against any message
// answers with a value.

#include <sodium.h>

#include <string>

#include "orlume/platform/updater/minisign.hpp"
#include "property.hpp"

namespace orlume::fuzz {
namespace {

namespace minisign = platform::updater::minisign;

std::string base64(std::string_view text) {
  std::string out(sodium_base64_encoded_len(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// A file as it is written: the readers forgive space around a value, not inside a Base64 block.
std::string_view as_file(std::string_view text) {
  const auto space = " \t\r\n";
  const auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool same(const minisign::Signature& a, const minisign::Signature& b) {
  return a.prehashed == b.prehashed && a.key_id == b.key_id && a.signature == b.signature &&
         a.trusted_comment == b.trusted_comment && a.global_signature == b.global_signature;
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume::fuzz;
  auto text = as_text(data, size);
  auto key = minisign::parse_public_key(text);
  auto signature = minisign::parse_signature(text);
  // Only the file form is encoded again: Base64 of Base64 is no form the readers take.
  const bool file_form = as_file(text).starts_with("untrusted comment:");
  if (key && file_form) {
    auto encoded = minisign::parse_public_key(base64(as_file(text)));
    require(encoded.has_value() && encoded->key == key->key && encoded->key_id == key->key_id,
            "a key reads alike as text and as Base64", text);
  }
  if (signature && file_form) {
    auto encoded = minisign::parse_signature(base64(as_file(text)));
    require(encoded.has_value() && same(*encoded, *signature),
            "a signature reads alike as text and as Base64", text);
  }
  if (signature) {
    minisign::PublicKey any_key{};
    any_key.key_id = signature->key_id;
    auto verified = minisign::verify(any_key, *signature, text);
    require(!verified.has_value(), "a zero key verifies nothing");
  }
  return 0;
}
