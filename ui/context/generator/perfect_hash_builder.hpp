#pragma once
// Chooses the key and displacements of a perfect-hash map for a set of distinct keys, with the
// standard hash-displace-compress construction: keys grouped into buckets of about five by `g`,
// buckets placed largest first, each with the first pair (d1, d2) that puts all its keys into
// free slots; when a bucket finds none, a new key is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "orlume/context/perfect_hash.hpp"

namespace orlume::context::generator {

struct PerfectHashLayout {
  std::uint64_t key = 0;
  std::vector<Displacement> displacements;
  std::vector<std::size_t> slots;  // slots[i]: the index into the given keys that sits in slot i
};

[[nodiscard]] PerfectHashLayout build_perfect_hash(const std::vector<std::string>& keys);

}  // namespace orlume::context::generator
