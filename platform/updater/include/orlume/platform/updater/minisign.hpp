#pragma once
// Detached Ed25519 signatures in the minisign format (jedisct1/minisign), checked with libsodium.
//
// A public key is the two-line block of a minisign ".pub" file (a comment line, then the key line);
// a signature is the four-line ".minisig" file: an untrusted comment, the signature line, the
// trusted comment and the global signature that covers the signature and the trusted comment.
// Both are taken either as that text or as the Base64 of it, the form in which update manifests
// and settings carry them. Prehashed ("ED", BLAKE2b-512) and legacy ("Ed") signatures verify.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "orlume/platform/updater/error.hpp"

namespace orlume::platform::updater::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = true;
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // without its "trusted comment: " prefix
  std::array<std::uint8_t, 64> global_signature{};
};

UpdaterResult<PublicKey> parse_public_key(std::string_view text);
UpdaterResult<Signature> parse_signature(std::string_view text);

// Checks the signature of `message` and of the trusted comment; the trusted comment when both hold.
UpdaterResult<std::string> verify(const PublicKey& key, const Signature& signature,
                                  std::span<const std::uint8_t> message);
UpdaterResult<std::string> verify(const PublicKey& key, const Signature& signature, std::string_view message);

// The value of the "name:" field of a trusted comment ("timestamp:1 file:x version:1.2.3", fields
// apart by tabs or spaces), or empty when the comment has no such field.
std::string_view trusted_field(std::string_view trusted_comment, std::string_view name);

}  // namespace orlume::platform::updater::minisign
