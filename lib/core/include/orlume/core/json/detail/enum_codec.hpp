#pragma once
// The generic reader and writer of described enums: snake_case names, and where the
// description allows them the index form and the single-key object form.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::json::detail {

// "StatusCode" from "status_code": how a kind is named in "unit variant Status::StatusCode".
std::string pascal_case(std::string_view snake);

// The position of a variant given by name or, with the index form, by number.
struct VariantChoice {
  std::span<const std::string_view> names;
  bool index_form = false;
  std::string_view expected;  // what a value of the wrong type is told it should have been

  Result<std::size_t, ReadError> choose(const Value& value) const;
  Result<std::size_t, ReadError> choose_name(std::string_view name) const;
};

// Reads {"name": null} or {"name": {}}, or refuses the map.
Result<std::size_t, ReadError> choose_single_key(const VariantChoice& choice, const Value& value,
                                                 std::string_view enum_name);

template <typename E, std::size_t N>
Result<E, ReadError> read_enum(const EnumDescription<E, N>& description, const Value& value) {
  const bool maps = description.options.has(single_key_form);
  const VariantChoice choice{description.names, description.options.has(index_form),
                             maps ? "string or map" : "a string"};
  std::size_t index = 0;
  if (value.is_object() && maps) {
    index = ORLUME_TRY(choose_single_key(choice, value, description.name));
  } else {
    index = ORLUME_TRY(choice.choose(value));
  }
  return description.values[index];
}

template <typename E, std::size_t N>
Value enum_to_value(const EnumDescription<E, N>& description, E item) {
  for (std::size_t i = 0; i < N; ++i)
    if (description.values[i] == item) return Value::string(std::string(description.names[i]));
  return Value::null();  // a value outside the description, as from a bad cast
}

template <typename E, std::size_t N>
Result<void, WriteError> write_enum(const EnumDescription<E, N>& description, E item, std::string& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (description.values[i] == item) return write_string_to(out, description.names[i]);
  put(out, "null");
  return {};
}

}  // namespace orlume::json::detail
