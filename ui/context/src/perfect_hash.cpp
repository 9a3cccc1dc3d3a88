/*
 * Computes a keyed 128-bit SipHash and cuts it into the three 32-bit hashes of the perfect hash
 * lookup. The key seeds the state, the text is absorbed in eight-byte words, and two finalisation
 * passes give the two halves.
 */
#include "orlume/context/perfect_hash.hpp"

#include <bit>

namespace orlume::context {

namespace {

struct State {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
  void rounds(int n) {
    for (int i = 0; i < n; ++i) round();
  }
  void absorb(std::uint64_t m, int c_rounds) {
    v3 ^= m;
    rounds(c_rounds);
    v0 ^= m;
  }
  [[nodiscard]] std::uint64_t folded() const { return v0 ^ v1 ^ v2 ^ v3; }
};

std::uint64_t load_le(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i)
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return word;
}

}  // namespace

SipHash128 siphash128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes, int c_rounds,
                      int d_rounds) {
  State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL ^ 0xee, k0 ^ 0x6c7967656e657261ULL,
          k1 ^ 0x7465646279746573ULL};
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) s.absorb(load_le(bytes, at, 8), c_rounds);
  // The tail has at most seven bytes, so it leaves the top byte to the length. For 20 bytes, 16
  // are absorbed above and this word holds the other four plus 20 on top.
  const std::uint64_t last =
      (static_cast<std::uint64_t>(bytes.size()) << 56) | load_le(bytes, whole, bytes.size() - whole);
  s.absorb(last, c_rounds);
  s.v2 ^= 0xee;
  s.rounds(d_rounds);
  SipHash128 out;
  out.h1 = s.folded();
  // The second half goes on from the same state, so h1 must be folded before this.
  s.v1 ^= 0xdd;
  s.rounds(d_rounds);
  out.h2 = s.folded();
  return out;
}

PhfHashes phf_hashes(std::uint64_t key, std::string_view text) {
  const SipHash128 h = siphash128(0, key, text, 1, 3);
  return PhfHashes{static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1),
                   static_cast<std::uint32_t>(h.h2)};
}

}  // namespace orlume::context
