#pragma once
// The generic reader and writer of described records.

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

template <typename Member, typename T>
Result<void, ReadError> read_member(const Member& member, T& out, const Value& value) {
  out.*member.field = ORLUME_TRY(Codec<typename Member::member_type>::read(value));
  return {};
}

template <typename Member, typename T>
Result<void, ReadError> fill_missing(const Member& member, T& out) {
  using M = typename Member::member_type;
  using Presence = typename Member::presence_type;
  if constexpr (requires { member.presence.value; }) {
    out.*member.field = M(member.presence.value);
  } else if constexpr (std::is_same_v<Presence, Defaulted>) {
    out.*member.field = M{};
  } else if constexpr (may_be_missing<Member>()) {
    out.*member.field = M{};
  } else {
    return fail(error::missing_field(member.key));
  }
  return {};
}

// visit(the member description at `index`); its result is returned as it is, never copied.
template <std::size_t I = 0, typename Description, typename Visit>
Result<void, ReadError> with_member(const Description& description, std::size_t index, Visit&& visit) {
  if constexpr (I < Description::size) {
    if (index != I && I + 1 < Description::size) return with_member<I + 1>(description, index, visit);
    return visit(std::get<I>(description.members));
  } else {
    return {};  // a record without members has no member to visit
  }
}

// The description's index of `key`, or -1. The search starts at `expected` and wraps around:
// members mostly arrive in declaration order, so the first comparison usually finds the key.
template <typename Description>
std::ptrdiff_t key_index(const Description& description, std::string_view key, std::size_t expected = 0) {
  std::size_t i = expected < Description::size ? expected : 0;
  for (std::size_t tried = 0; tried < Description::size; ++tried) {
    if (description.keys[i] == key) return static_cast<std::ptrdiff_t>(i);
    i = i + 1 < Description::size ? i + 1 : 0;
  }
  return -1;
}

// Reads an object's members; `skip` names a member already consumed (a union's tag).
template <typename Description>
Result<typename Description::type, ReadError> read_members(const Description& description,
                                                           std::span<const Member> members,
                                                           std::string_view skip = {}) {
  using T = typename Description::type;
  T out{};
  std::array<bool, Description::size> seen{};
  const bool is_strict = description.options.has(strict);
  std::size_t expected = 0;
  for (const Member& member : members) {
    if (!skip.empty() && member.key == skip) continue;
    const std::ptrdiff_t index = key_index(description, member.key, expected);
    if (index < 0) {
      if (is_strict) return fail(error::unknown_field(member.key, description.keys));
      continue;
    }
    if (seen[index]) return fail(error::duplicate_field(member.key));
    seen[index] = true;
    expected = static_cast<std::size_t>(index) + 1;
    ORLUME_TRY(
        with_member(description, index, [&](const auto& m) { return read_member(m, out, member.value); }));
  }
  for (std::size_t index = 0; index < Description::size; ++index) {
    if (seen[index]) continue;
    ORLUME_TRY(with_member(description, index, [&](const auto& m) { return fill_missing(m, out); }));
  }
  return out;
}

// Reads the array form: one value per member in declaration order; defaulted members may be
// left off at the end.
template <typename Description>
Result<typename Description::type, ReadError> read_sequence(const Description& description,
                                                            std::span<const Value> values,
                                                            const RecordLabel& label) {
  using T = typename Description::type;
  T out{};
  Result<void, ReadError> result;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)((
               result = [&](const auto& member) -> Result<void, ReadError> {
                 if (I < values.size()) return read_member(member, out, values[I]);
                 if constexpr (has_default<std::decay_t<decltype(member)>>())
                   return fill_missing(member, out);
                 return fail(error::invalid_length(I, error::with_elements(label.text(), Description::size)));
               }(std::get<I>(description.members)),
               result.has_value()) &&
           ...);
  }
  (std::make_index_sequence<Description::size>());
  if (!result) return fail(std::move(result).error());
  if (values.size() > Description::size)
    return fail(error::invalid_length(values.size(), error::elements_in_sequence(Description::size)));
  return out;
}

template <typename Description>
Result<typename Description::type, ReadError> read_record(const Description& description, const Value& value,
                                                          const RecordLabel& label) {
  if (value.is_object()) return read_members(description, value.as_object());
  if (value.is_array() && description.options.has(array_form))
    return read_sequence(description, value.as_array(), label);
  return fail(error::invalid_type(value, label.text()));
}

template <typename Description>
void append_members(const Description& description, const typename Description::type& item, Object& out) {
  std::apply(
      [&](const auto&... member) {
        (
            [&] {
              using Presence = typename std::decay_t<decltype(member)>::presence_type;
              if constexpr (std::is_same_v<Presence, LeftOutWhenAbsent>) {
                if (!(item.*member.field)) return;
              } else if constexpr (std::is_same_v<Presence, LeftOutWhenEmpty>) {
                if ((item.*member.field).empty()) return;
              }
              out.push_back(Member{
                  std::string(member.key),
                  Codec<typename std::decay_t<decltype(member)>::member_type>::to_value(item.*member.field)});
            }(),
            ...);
      },
      description.members);
}

template <typename Description>
Value record_to_value(const Description& description, const typename Description::type& item) {
  Object out;
  out.reserve(Description::size);
  append_members(description, item, out);
  return Value::object(std::move(out));
}

}  // namespace orlume::json::detail
