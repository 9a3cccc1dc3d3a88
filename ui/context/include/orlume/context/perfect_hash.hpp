#pragma once
// A static perfect-hash map (hash, displace and compress): the build chooses a SipHash key and one
// displacement pair per bucket so that every key lands in a slot of its own. A lookup costs one
// hash and one comparison and allocates nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orlume::context {

struct SipHash128 {
  std::uint64_t h1 = 0;
  std::uint64_t h2 = 0;
};
// SipHash with c compression and d finalisation rounds, 128-bit output form.
[[nodiscard]] SipHash128 siphash128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes, int c_rounds,
                                    int d_rounds);

struct PhfHashes {
  std::uint32_t g = 0;   // chooses the bucket
  std::uint32_t f1 = 0;  // scaled by d1
  std::uint32_t f2 = 0;  // added
};
// SipHash-1-3 with the key words 0 and key.
[[nodiscard]] PhfHashes phf_hashes(std::uint64_t key, std::string_view text);

struct Displacement {
  std::uint32_t d1 = 0;
  std::uint32_t d2 = 0;
};
[[nodiscard]] constexpr std::uint32_t phf_slot(const PhfHashes& h, Displacement d, std::uint32_t slots) {
  return (d.d2 + h.f1 * d.d1 + h.f2) % slots;  // unsigned 32-bit, wrapping
}

template <typename V>
struct PhfEntry {
  std::string_view key;
  V value;
};

template <typename V>
struct PerfectHashMap {
  std::uint64_t key = 0;
  std::span<const Displacement> displacements;
  std::span<const PhfEntry<V>> entries;

  [[nodiscard]] const V* find(std::string_view text) const {
    if (displacements.empty() || entries.empty()) return nullptr;
    const PhfHashes h = phf_hashes(key, text);
    const Displacement d = displacements[h.g % displacements.size()];
    const auto& entry = entries[phf_slot(h, d, static_cast<std::uint32_t>(entries.size()))];
    return entry.key == text ? &entry.value : nullptr;
  }
};

}  // namespace orlume::context
