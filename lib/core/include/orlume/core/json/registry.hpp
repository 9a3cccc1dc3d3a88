#pragma once
// Record names -> reader and writer, so tools can read any registered record by name
// (`orlume-probe record link::Link`) and the list grows with the records.

#include <string>
#include <string_view>
#include <vector>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/core/json/shape.hpp"
#include "orlume/core/result.hpp"

namespace orlume::json {

struct RecordEntry {
  std::string name;
  ParseOptions parse_options;
  // The value read as the record and written back in its text form, or the reader's error text.
  Result<std::string, std::string> (*read_back_value)(const Value&) = nullptr;
  // The record's type expression, defining it (and what it reaches) in `shapes`.
  Value (*shape)(Shapes& shapes) = nullptr;

  // Parses `text` as the system does at this record's boundary, then reads and writes it back.
  Result<std::string, std::string> read_back(std::string_view text) const;
};

class RecordTable {
 public:
  template <Coded T>
  RecordTable& add(std::string name, ParseOptions options = {}) {
    entries_.push_back(RecordEntry{std::move(name), options, &read_back_as<T>, &shape_of<T>});
    return *this;
  }

  // nullptr when no record has that name.
  const RecordEntry* find(std::string_view name) const;
  // In the order they were added.
  std::vector<std::string_view> names() const;
  const std::vector<RecordEntry>& entries() const { return entries_; }

 private:
  template <Coded T>
  static Result<std::string, std::string> read_back_as(const Value& value) {
    Result<T, ReadError> item = Codec<T>::read(value);
    if (!item) return fail(std::move(item.error().text));
    Result<std::string, WriteError> text = write(*item);
    if (!text) return fail(std::move(text.error().text));
    return std::move(*text);
  }

  template <Coded T>
  static Value shape_of(Shapes& shapes) {
    return shapes.of<T>();
  }

  std::vector<RecordEntry> entries_;
};

}  // namespace orlume::json
