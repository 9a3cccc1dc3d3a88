#pragma once
// The generic reader and writer of described records: each description becomes a table of
// its members, which one shared routine walks.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::json::detail {

// How a record is named in errors: "struct Game" or "struct variant Action::RequestFriend".
struct RecordLabel {
  std::string_view union_name;  // empty for a record on its own
  std::string_view name;
  bool name_is_snake_case = false;  // a kind without a description is named by its tag
  std::string variant_name() const;
  std::string text() const;       // "struct Game", "struct variant Action::RequestFriend"
  std::string unit_text() const;  // "unit variant Action::Refresh"
};

template <typename M>
struct is_optional : std::false_type {};
template <typename M>
struct is_optional<std::optional<M>> : std::true_type {};

template <typename Member>
constexpr bool may_be_missing() {
  using Presence = typename Member::presence_type;
  if constexpr (std::is_same_v<Presence, Automatic>) return is_optional<typename Member::member_type>::value;
  return true;
}

// In the array form only members with a default may be left off at the end.
template <typename Member>
constexpr bool has_default() {
  using Presence = typename Member::presence_type;
  constexpr bool has_value = requires(Presence presence) {
    presence.value;
  };
  return has_value || std::is_same_v<Presence, Defaulted>;
}

// The shared walker's view of one member: its key, where it lies in the record, and the few
// routines that differ by member type. Those routines are made once per member type (every
// std::string member of every record shares one), so a record adds only its table.
struct MemberRow {
  std::string_view key;
  // `,"key":` as written before the member's value (without the comma when it comes first); empty
  // when the key cannot be written, so writing the member reports why.
  std::string_view written_key;
  std::size_t offset = 0;
  Result<void, ReadError> (*read)(void* field, const Value& value) = nullptr;
  Value (*to_value)(const void* field) = nullptr;
  Result<void, WriteError> (*write)(std::string& out, const void* field) = nullptr;
  // Gives a missing member its value (with `fill_with`, the description's default); null when
  // the member is required.
  void (*fill)(void* field, const void* fill_with) = nullptr;
  const void* fill_with = nullptr;
  // Whether the member is left out of the written record; null when it is always written.
  bool (*left_out)(const void* field) = nullptr;
  bool has_default = false;  // may be left off the end of the array form
};

// One record's table, as the walker reads it.
struct RecordRows {
  std::span<const MemberRow> rows;
  std::span<const std::string_view> keys;
  bool strict = false;
};

Result<void, ReadError> read_members_into(const RecordRows& record, void* out,
                                          std::span<const Member> members, std::string_view skip);
Result<void, ReadError> read_sequence_into(const RecordRows& record, void* out, std::span<const Value> values,
                                           const RecordLabel& label);
void append_members_from(const RecordRows& record, const void* item, Object& out);
// Writes the members as `"key":value` pairs, each after a comma unless it is the object's first;
// `first` says whether one was written before and is false once one is.
Result<void, WriteError> write_members_from(const RecordRows& record, const void* item, std::string& out,
                                            bool& first);

// Fields are read where they lie in a freshly made record.
template <typename M>
Result<void, ReadError> read_field(void* field, const Value& value) {
  return read_item_into<M>(*static_cast<M*>(field), value);
}

template <typename M>
Value field_to_value(const void* field) {
  return Codec<M>::to_value(*static_cast<const M*>(field));
}

template <typename M>
Result<void, WriteError> write_field(std::string& out, const void* field) {
  return write_item<M>(out, *static_cast<const M*>(field));
}

template <typename M>
void reset_field(void* field, const void*) {
  *static_cast<M*>(field) = M{};
}

template <typename M, typename V>
void default_field(void* field, const void* fill_with) {
  *static_cast<M*>(field) = M(static_cast<const DefaultsTo<V>*>(fill_with)->value);
}

template <typename M>
bool field_absent(const void* field) {
  return !*static_cast<const M*>(field);
}

template <typename M>
bool field_empty(const void* field) {
  return static_cast<const M*>(field)->empty();
}

template <typename Member>
MemberRow member_row(const Member& member, const typename Member::owner_type& probe) {
  using M = typename Member::member_type;
  using Presence = typename Member::presence_type;
  MemberRow row;
  row.key = member.key;
  row.offset = static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member.field)) -
                                        reinterpret_cast<const char*>(&probe));
  row.read = &read_field<M>;
  row.to_value = &field_to_value<M>;
  row.write = &write_field<M>;
  if constexpr (requires { member.presence.value; }) {
    row.fill = &default_field<M, decltype(member.presence.value)>;
    row.fill_with = &member.presence;
  } else if constexpr (may_be_missing<Member>()) {
    row.fill = &reset_field<M>;
  }
  if constexpr (std::is_same_v<Presence, LeftOutWhenAbsent>) row.left_out = &field_absent<M>;
  if constexpr (std::is_same_v<Presence, LeftOutWhenEmpty>) row.left_out = &field_empty<M>;
  row.has_default = has_default<Member>();
  return row;
}

// `,"key":`, or empty when the key is not valid UTF-8.
std::string written_key(std::string_view key);

// The table of one description, built on first use. It keeps its own copy of the description,
// whose defaults its rows point at.
template <typename Description>
struct RecordTableOf {
  static_assert(Description::size <= 64, "the walker tracks at most 64 members of a record");
  Description description;
  std::array<MemberRow, Description::size> rows;
  std::array<std::string, Description::size> written_keys;
  RecordRows view;

  explicit RecordTableOf(const Description& of) : description(of) {
    const typename Description::type probe{};
    description.members.apply([&](const auto&... member) { rows = {member_row(member, probe)...}; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
      written_keys[i] = written_key(rows[i].key);
      rows[i].written_key = written_keys[i];
    }
    view = RecordRows{rows, description.keys, description.options.has(strict)};
  }
};

template <typename Description>
const RecordRows& record_rows(const Description& description) {
  static const RecordTableOf<Description> table(description);
  return table.view;
}

// Reads an object's members; `skip` names a member already consumed (a union's tag).
template <typename Description>
Result<typename Description::type, ReadError> read_members(const Description& description,
                                                           std::span<const Member> members,
                                                           std::string_view skip = {}) {
  typename Description::type out{};
  ORLUME_TRY(read_members_into(record_rows(description), &out, members, skip));
  return out;
}

// Reads the array form: one value per member in declaration order; defaulted members may be
// left off at the end.
template <typename Description>
Result<typename Description::type, ReadError> read_sequence(const Description& description,
                                                            std::span<const Value> values,
                                                            const RecordLabel& label) {
  typename Description::type out{};
  ORLUME_TRY(read_sequence_into(record_rows(description), &out, values, label));
  return out;
}

// Reads into `out`, a freshly made record.
template <typename Description>
Result<void, ReadError> read_record_into(const Description& description, typename Description::type& out,
                                         const Value& value, const RecordLabel& label) {
  if (value.is_object()) return read_members_into(record_rows(description), &out, value.as_object(), {});
  if (value.is_array() && description.options.has(array_form))
    return read_sequence_into(record_rows(description), &out, value.as_array(), label);
  return fail(error::invalid_type(value, label.text()));
}

template <typename Description>
Result<typename Description::type, ReadError> read_record(const Description& description, const Value& value,
                                                          const RecordLabel& label) {
  typename Description::type out{};
  ORLUME_TRY(read_record_into(description, out, value, label));
  return out;
}

template <typename Description>
void append_members(const Description& description, const typename Description::type& item, Object& out) {
  append_members_from(record_rows(description), &item, out);
}

template <typename Description>
Value record_to_value(const Description& description, const typename Description::type& item) {
  Object out;
  out.reserve(Description::size);
  append_members(description, item, out);
  return Value::object(std::move(out));
}

template <typename Description>
Result<void, WriteError> write_record(const Description& description, const typename Description::type& item,
                                      std::string& out) {
  put(out, '{');
  bool first = true;
  ORLUME_TRY(write_members_from(record_rows(description), &item, out, first));
  put(out, '}');
  return {};
}

}  // namespace orlume::json::detail
