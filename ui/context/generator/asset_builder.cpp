/*
 * Wraps Brotli's one-shot encoder and libsodium's SHA-256 for the generator. Both text forms of a
 * hash share one digest helper and differ only in how they write its 32 bytes.
 */
#include "asset_builder.hpp"

#include <brotli/encode.h>
#include <sodium.h>

#include <array>

namespace orlume::context::generator {

namespace {

std::array<unsigned char, crypto_hash_sha256_BYTES> sha256(std::string_view bytes) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return digest;
}

}  // namespace

std::optional<std::string> brotli_encode(std::string_view bytes) {
  // `size` goes into the encoder as the capacity and comes back as the length written, hence the
  // resize below. The bound is 0 when it would overflow, so a guess replaces it.
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  if (size == 0) size = bytes.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, 22, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data())))
    return std::nullopt;
  out.resize(size);
  return out;
}

std::string sha256_source(std::string_view bytes) {
  const auto digest = sha256(bytes);
  // 32 bytes give 44 Base64 characters, plus the NUL that ends the string built below.
  std::array<char, sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)>
      base64{};
  sodium_bin2base64(base64.data(), base64.size(), digest.data(), digest.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(base64.data()) + "'";
}

std::string sha256_hex(std::string_view bytes) {
  const auto digest = sha256(bytes);
  std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  return std::string(hex.data());
}

}  // namespace orlume::context::generator
