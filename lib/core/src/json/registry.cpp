/*
 * Finds record entries by name and reads a text back through one of them: read_back parses with
 * the entry's own options, then passes the value to read_back_value. A parse failure returns as
 * its plain text.
 */
#include "orlume/core/json/registry.hpp"

namespace orlume::json {

Result<std::string, std::string> RecordEntry::read_back(std::string_view text) const {
  Result<Value, ParseError> value = parse(text, parse_options);
  if (!value) return fail(std::move(value.error().text));
  return read_back_value(*value);
}

// The first match wins; an unknown name gives null.
const RecordEntry* RecordTable::find(std::string_view name) const {
  for (const RecordEntry& entry : entries_)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::vector<std::string_view> RecordTable::names() const {
  std::vector<std::string_view> out;
  out.reserve(entries_.size());
  for (const RecordEntry& entry : entries_) out.push_back(entry.name);
  return out;
}

}  // namespace orlume::json
