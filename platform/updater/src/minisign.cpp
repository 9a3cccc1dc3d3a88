/*
 * Reads minisign public keys and signatures and checks a message against them with libsodium. Both
 * parsers accept the file text or a Base64 block of it, split it into lines and copy fixed byte
 * ranges out of the decoded key or signature line. The verify functions take those parsed values,
 * check the message and then the trusted comment, and return the comment once both signatures
 * hold. trusted_field then picks single values out of that comment.
 */
#include "orlume/platform/updater/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace orlume::platform::updater::minisign {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
// The trailing blank belongs to the prefix: the stored comment starts right after it, and one byte
// more or less would break the global signature.
constexpr std::string_view kTrusted = "trusted comment: ";
// Two algorithm letters, an eight-byte key id, then the 32-byte Ed25519 key: 42 bytes. A signature
// has 64 bytes in the last place, 74 in total.
constexpr std::size_t kKeyBytes = 2 + 8 + 32;
constexpr std::size_t kSignatureBytes = 2 + 8 + 64;

Error refused(std::string text) {
  return error(ErrorKind::Signature, std::move(text));
}

bool sodium_ready() {
  // The static runs sodium_init once, even with concurrent callers. It returns 1 when the library
  // was already initialised, hence the test for >= 0.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text) {
  // Room for the largest result: 56 characters get 45 bytes, enough for the 42 of a key. The extra
  // 3 cover a length that is not a multiple of four.
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, the decoder stops at the first foreign character and still reports
  // success, so the end must also be compared to refuse trailing text.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string_view trim(std::string_view text) {
  const auto space = " \t\r\n";
  auto first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The file text itself, or the file text that a Base64 block stands for.
std::optional<std::string> file_text(std::string_view text) {
  text = trim(text);
  if (text.starts_with(kUntrusted)) return std::string(text);
  auto decoded = from_base64(text);
  if (!decoded) return std::nullopt;
  return std::string(decoded->begin(), decoded->end());
}

// The views point into the given text, which must outlive them. Empty lines at the end are dropped
// but inner ones stay, so the row counts and positions the parsers test remain meaningful.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

template <std::size_t N>
void copy(std::span<const std::uint8_t> from, std::array<std::uint8_t, N>& to) {
  // Reads N bytes without a check of its own; callers compare the decoded size first.
  std::copy_n(from.begin(), N, to.begin());
}

}  // namespace

UpdaterResult<PublicKey> parse_public_key(std::string_view text) {
  if (trim(text).empty()) return fail(refused("no update public key is set"));
  auto file = file_text(text);
  if (!file) return fail(refused("the public key is not Base64"));
  auto rows = lines(*file);
  if (rows.size() != 2 || !rows[0].starts_with(kUntrusted)) {
    return fail(refused("the public key is not a minisign public key"));
  }
  auto bytes = from_base64(trim(rows[1]));
  if (!bytes || bytes->size() != kKeyBytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    return fail(refused("the public key line is not an Ed25519 minisign key"));
  }
  PublicKey key;
  copy(std::span(*bytes).subspan(2, 8), key.key_id);
  copy(std::span(*bytes).subspan(10, 32), key.key);
  return key;
}

UpdaterResult<Signature> parse_signature(std::string_view text) {
  auto file = file_text(text);
  if (!file) return fail(refused("the signature is not Base64"));
  auto rows = lines(*file);
  if (rows.size() != 4 || !rows[0].starts_with(kUntrusted) || !rows[2].starts_with(kTrusted)) {
    return fail(refused("the signature is not a minisign signature"));
  }
  auto bytes = from_base64(trim(rows[1]));
  if (!bytes || bytes->size() != kSignatureBytes || (*bytes)[0] != 'E' ||
      ((*bytes)[1] != 'D' && (*bytes)[1] != 'd')) {
    return fail(refused("the signature line is not an Ed25519 minisign signature"));
  }
  auto global = from_base64(trim(rows[3]));
  if (!global || global->size() != 64) return fail(refused("the global signature is malformed"));
  Signature signature;
  // The second letter selects what was signed: 'D' means a hash of the message, 'd' the message
  // itself.
  signature.prehashed = (*bytes)[1] == 'D';
  copy(std::span(*bytes).subspan(2, 8), signature.key_id);
  copy(std::span(*bytes).subspan(10, 64), signature.signature);
  // Not trimmed, unlike the Base64 rows, because the global signature covers the comment's exact
  // bytes.
  signature.trusted_comment = rows[2].substr(kTrusted.size());
  copy(std::span(*global), signature.global_signature);
  return signature;
}

UpdaterResult<std::string> verify(const PublicKey& key, const Signature& signature,
                                  std::span<const std::uint8_t> message) {
  if (!sodium_ready()) return fail(refused("the signature library cannot start"));
  if (key.key_id != signature.key_id) return fail(refused("the package was signed with another key"));
  // Declared outside the branch because signed_bytes may refer to it until the check below. The
  // size is BLAKE2b's longest output, 64 bytes.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  std::span<const std::uint8_t> signed_bytes = message;
  if (signature.prehashed) {
    crypto_generichash(digest.data(), digest.size(), message.data(), message.size(), nullptr, 0);
    signed_bytes = digest;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes.data(), signed_bytes.size(),
                                  key.key.data()) != 0) {
    return fail(refused("the package signature does not verify"));
  }
  // The global signature covers the 64 signature bytes followed by the comment, which ties the
  // comment to this package: one taken from another signature fails here.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(),
                                  key.key.data()) != 0) {
    return fail(refused("the trusted comment signature does not verify"));
  }
  return signature.trusted_comment;
}

UpdaterResult<std::string> verify(const PublicKey& key, const Signature& signature,
                                  std::string_view message) {
  return verify(key, signature,
                std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
}

// Returns the value of the first "name:value" field, as a view into the comment. In "timestamp:5
// version:1.2.0", "version" gives "1.2.0". A field "versions:2" does not match, as the colon must
// follow the name directly. An absent field and an empty value both give an empty view.
std::string_view trusted_field(std::string_view trusted_comment, std::string_view name) {
  while (!trusted_comment.empty()) {
    auto end = trusted_comment.find_first_of(" \t");
    auto field = trusted_comment.substr(0, end);
    if (field.size() > name.size() && field.starts_with(name) && field[name.size()] == ':') {
      return field.substr(name.size() + 1);
    }
    if (end == std::string_view::npos) break;
    trusted_comment.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace orlume::platform::updater::minisign
