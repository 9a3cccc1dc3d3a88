// Every record registered for `orlume-probe record`, read at its own boundary. The first two bytes
// (little-endian) pick the record, so every one of more than 256 records is reached; the rest is the
// document. Property: a document the reader accepts writes back to a
// text that reads again and writes back to the same text.

#include <cstdint>
#include <string>

#include "property.hpp"
#include "record_modules.hpp"

namespace orlume::fuzz {
namespace {

const json::RecordTable& records() {
  static const json::RecordTable table = probe::all_records();
  return table;
}

}  // namespace
}  // namespace orlume::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orlume;
  if (size < 2) return 0;
  const auto names = fuzz::records().names();
  if (names.empty()) return 0;
  const std::size_t pick = static_cast<std::size_t>(data[0]) | (static_cast<std::size_t>(data[1]) << 8);
  const json::RecordEntry* entry = fuzz::records().find(names[pick % names.size()]);
  fuzz::require(entry != nullptr, "every listed name is found");
  const auto first = entry->read_back(fuzz::as_text(data + 2, size - 2));
  if (!first) return 0;
  const auto second = entry->read_back(*first);
  fuzz::require(second.has_value(), "a written record reads again", entry->name + ": " + *first);
  fuzz::require(*second == *first, "a record writes back to the same text", entry->name + ": " + *first);
  return 0;
}
