/*
 * Moves records between JSON and C++ objects by walking a table of rows, each with a member's key,
 * byte offset and conversion functions, so the same loops serve different record types. Reading
 * goes by key or by position and gives absent members their fill value; writing goes into an
 * Object or straight into text. The void pointers must address an object of the type the rows
 * describe, as nothing here can check it. A read stops at its first error and leaves the members
 * already read in place.
 */
#include <cstdint>

#include "orlume/core/json/detail/record_codec.hpp"

namespace orlume::json::detail {
namespace {

void* field_of(void* record, const MemberRow& row) {
  return static_cast<char*>(record) + row.offset;
}
const void* field_of(const void* record, const MemberRow& row) {
  return static_cast<const char*>(record) + row.offset;
}

// Which members have been read, one bit each (a record has at most 64 members).
class SeenMembers {
 public:
  // Marks `index` and says whether it was marked before.
  bool mark(std::size_t index) {
    // The index must be below 64; a larger shift is undefined.
    const std::uint64_t bit = std::uint64_t{1} << index;
    const bool before = (bits_ & bit) != 0;
    bits_ |= bit;
    return before;
  }
  bool has(std::size_t index) const { return ((bits_ >> index) & 1) != 0; }

 private:
  std::uint64_t bits_ = 0;
};

// The row index of `key`, or -1. The search starts at `expected` and wraps around: members mostly
// arrive in declaration order, so the first comparison usually finds the key.
std::ptrdiff_t key_index(const RecordRows& record, std::string_view key, std::size_t expected) {
  const std::size_t size = record.rows.size();
  // With 4 rows and expected 3, rows 3, 0, 1 and 2 are tried in turn. After the last row expected
  // equals size and starts again at 0.
  std::size_t i = expected < size ? expected : 0;
  for (std::size_t tried = 0; tried < size; ++tried) {
    if (record.rows[i].key == key) return static_cast<std::ptrdiff_t>(i);
    i = i + 1 < size ? i + 1 : 0;
  }
  return -1;
}

Result<void, ReadError> fill_missing(const MemberRow& row, void* out) {
  // A row without a fill function is a required member.
  if (!row.fill) return fail(error::missing_field(row.key));
  row.fill(field_of(out, row), row.fill_with);
  return {};
}

}  // namespace

Result<void, ReadError> read_members_into(const RecordRows& record, void* out,
                                          std::span<const Member> members, std::string_view skip) {
  SeenMembers seen;
  std::size_t expected = 0;
  for (const Member& member : members) {
    // Skipped before the lookup, so a strict record does not reject this key as unknown.
    if (!skip.empty() && member.key == skip) continue;
    const std::ptrdiff_t index = key_index(record, member.key, expected);
    if (index < 0) {
      if (record.strict) return fail(error::unknown_field(member.key, record.keys));
      continue;
    }
    // Checked before the read, so a repeated key can't overwrite the first value.
    if (seen.mark(static_cast<std::size_t>(index))) return fail(error::duplicate_field(member.key));
    expected = static_cast<std::size_t>(index) + 1;
    const MemberRow& row = record.rows[static_cast<std::size_t>(index)];
    ORLUME_TRY(row.read(field_of(out, row), member.value));
  }
  // Absence is known only once the members have all been seen.
  for (std::size_t index = 0; index < record.rows.size(); ++index) {
    if (!seen.has(index)) ORLUME_TRY(fill_missing(record.rows[index], out));
  }
  return {};
}

Result<void, ReadError> read_sequence_into(const RecordRows& record, void* out, std::span<const Value> values,
                                           const RecordLabel& label) {
  const std::size_t size = record.rows.size();
  for (std::size_t index = 0; index < size; ++index) {
    const MemberRow& row = record.rows[index];
    // has_default decides here, not fill alone: a row that the keyed reading would fill can still
    // be an error when its position is missing.
    if (index < values.size()) {
      ORLUME_TRY(row.read(field_of(out, row), values[index]));
    } else if (row.has_default) {
      ORLUME_TRY(fill_missing(row, out));
    } else {
      return fail(error::invalid_length(index, error::with_elements(label.text(), size)));
    }
  }
  // Surplus values are reported after the rows are read, so an error in an earlier value comes
  // first.
  if (values.size() > size)
    return fail(error::invalid_length(values.size(), error::elements_in_sequence(size)));
  return {};
}

void append_members_from(const RecordRows& record, const void* item, Object& out) {
  for (const MemberRow& row : record.rows) {
    const void* field = field_of(item, row);
    if (row.left_out && row.left_out(field)) continue;
    out.push_back(Member{std::string(row.key), row.to_value(field)});
  }
}

// The key id becomes ,"id": with its comma and colon. An empty result means the key could not be
// written.
std::string written_key(std::string_view key) {
  std::string text(1, ',');
  if (!write_string_to(text, key)) return {};
  put(text, ':');
  return text;
}

Result<void, WriteError> write_members_from(const RecordRows& record, const void* item, std::string& out,
                                            bool& first) {
  for (const MemberRow& row : record.rows) {
    const void* field = field_of(item, row);
    if (row.left_out && row.left_out(field)) continue;
    // The key failed when it was prepared, so writing it again brings up the error to return.
    if (row.written_key.empty()) return write_string_to(out, row.key);
    // The leading comma is cut from the first member. The flag belongs to the caller, so several
    // calls can add to one object, and a member left out does not clear it.
    put(out, first ? row.written_key.substr(1) : row.written_key);
    first = false;
    ORLUME_TRY(row.write(out, field));
  }
  return {};
}

}  // namespace orlume::json::detail
