/*
 * Builds an asset table from plain files: it sorts them, hashes the scripts, lays out the keys
 * with the generator's perfect hash and compresses the contents. Strings go into a deque, whose
 * elements stay in place as it grows, so views taken earlier remain valid.
 */
#include "table_fixture.hpp"

#include <algorithm>

#include "asset_builder.hpp"
#include "perfect_hash_builder.hpp"

namespace orlume::context::test {

TableFixture::TableFixture(std::vector<File> files) {
  // Must come before the keys are collected, because the layout's slots are used as indexes into
  // this same order.
  std::ranges::sort(files, {}, &File::path);
  std::vector<std::string> keys, pages;
  for (const auto& f : files) {
    keys.push_back(f.path);
    if (f.path.ends_with(".html")) pages.push_back(f.path);
    if (f.path.ends_with(".js")) {
      global_hashes_.push_back(
          {ScriptHash::Kind::script, texts_.emplace_back(generator::sha256_source(f.bytes))});
    }
  }
  const auto layout = generator::build_perfect_hash(keys);
  file_displacements_ = layout.displacements;
  // Entries are stored in slot order, not path order, since a lookup computes the slot.
  for (std::size_t slot : layout.slots) {
    const std::string_view key = texts_.emplace_back(files[slot].path);
    const std::string_view stream =
        texts_.emplace_back(generator::brotli_encode(files[slot].bytes).value_or(""));
    files_.push_back({key, stream});
  }
  const auto page_layout = generator::build_perfect_hash(pages);
  page_displacements_ = page_layout.displacements;
  for (std::size_t slot : page_layout.slots) pages_.push_back({texts_.emplace_back(pages[slot]), {}});
  // Comes last, once the vectors it views have stopped growing.
  table_ = AssetTable{{layout.key, file_displacements_, files_},
                      global_hashes_,
                      {page_layout.key, page_displacements_, pages_}};
}

void TableFixture::corrupt(std::string_view path) {
  for (auto& entry : files_) {
    // Changes the entry in place, so the finished table sees it; an unknown path changes nothing.
    if (entry.key == path) entry.value = texts_.emplace_back("not a brotli stream at all");
  }
}

}  // namespace orlume::context::test
