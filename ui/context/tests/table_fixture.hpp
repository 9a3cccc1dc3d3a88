#pragma once
// Small asset tables built in the test, the way the generator builds the embedded one.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "orlume/context/asset_table.hpp"

namespace orlume::context::test {

struct File {
  std::string path;
  std::string bytes;
};

// Owns the storage the table's views point into.
class TableFixture {
 public:
  // Every file compressed; scripts hashed in path order; every HTML page with an empty list.
  explicit TableFixture(std::vector<File> files);

  [[nodiscard]] const AssetTable& table() const { return table_; }
  // Replaces one file's stream with bytes that are not Brotli.
  void corrupt(std::string_view path);

 private:
  std::deque<std::string> texts_;
  std::vector<Displacement> file_displacements_;
  std::vector<PhfEntry<std::string_view>> files_;
  std::vector<ScriptHash> global_hashes_;
  std::vector<Displacement> page_displacements_;
  std::vector<PhfEntry<std::span<const ScriptHash>>> pages_;
  AssetTable table_;
};

}  // namespace orlume::context::test
