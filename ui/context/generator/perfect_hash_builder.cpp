/*
 * Searches for a layout that gives each of n keys its own slot among exactly n. An attempt hashes
 * all keys under one drawn number and fits them bucket by bucket; a failed attempt is dropped
 * whole.
 */
#include "perfect_hash_builder.hpp"

#include <algorithm>
#include <optional>
#include <random>

namespace orlume::context::generator {

namespace {

constexpr std::size_t kBucketSize = 5;

std::optional<PerfectHashLayout> try_key(const std::vector<std::string>& keys, std::uint64_t key) {
  const auto n = static_cast<std::uint32_t>(keys.size());
  // Rounded up: 11 keys make 3 buckets.
  const std::size_t bucket_count = (keys.size() + kBucketSize - 1) / kBucketSize;
  std::vector<PhfHashes> hashes;
  for (const auto& k : keys) hashes.push_back(phf_hashes(key, k));
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < keys.size(); ++i) buckets[hashes[i].g % bucket_count].push_back(i);
  std::vector<std::size_t> order(bucket_count);
  for (std::size_t i = 0; i < bucket_count; ++i) order[i] = i;
  // Large buckets need several free slots at once, so they go first; stable sorting keeps ties in
  // index order.
  std::ranges::stable_sort(
      order, [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  PerfectHashLayout layout{key, std::vector<Displacement>(bucket_count), {}};
  std::vector<std::optional<std::size_t>> slots(n);
  for (std::size_t bucket : order) {
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        // Slots this bucket would take under the current pair. `slots` changes only once all its
        // keys fit, so a failed pair leaves nothing to undo.
        std::vector<std::uint32_t> taken;
        bool fits = true;
        for (std::size_t index : buckets[bucket]) {
          const std::uint32_t slot = phf_slot(hashes[index], {d1, d2}, n);
          if (slots[slot] || std::ranges::find(taken, slot) != taken.end()) {
            fits = false;
            break;
          }
          taken.push_back(slot);
        }
        if (!fits) continue;
        for (std::size_t i = 0; i < taken.size(); ++i) slots[taken[i]] = buckets[bucket][i];
        layout.displacements[bucket] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  // n keys in n distinct slots leave none empty, so every dereference is valid.
  for (const auto& slot : slots) layout.slots.push_back(*slot);
  return layout;
}

}  // namespace

PerfectHashLayout build_perfect_hash(const std::vector<std::string>& keys) {
  if (keys.empty()) return {};
  // A fixed seed keeps the generated source the same for the same files.
  std::mt19937_64 draw(0x0721'1e5a'55e7'5eedULL);
  // Keys must be distinct: equal ones want the same slot under every draw, and the loop would
  // never end.
  for (;;) {
    if (auto layout = try_key(keys, draw())) return std::move(*layout);
  }
}

}  // namespace orlume::context::generator
