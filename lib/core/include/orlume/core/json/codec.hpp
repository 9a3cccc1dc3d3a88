#pragma once
// Codec<T>: how one C++ type is read from and turned into a json::Value. The leaves are here;
// described records, enums and unions get theirs from record.hpp. A custom leaf specialises
//   template <> struct json::Codec<Secret> {
//     static Result<Secret, ReadError> read(const Value&);
//     static Value to_value(const Secret&);
//   };
// A custom codec that writes the form of other types says so with `using writes_as = X;` (or
// `AllOf<A, B>` for members of several records side by side), so its shape is walked from theirs.
// The kit's own codecs also write their text form straight into a string (`write`), with no
// Value between; a custom leaf is written through its Value.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "orlume/core/json/number.hpp"
#include "orlume/core/json/read_error.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"
#include "orlume/core/result.hpp"

namespace orlume::json {

template <typename T>
struct Codec;

// The members of several records written side by side in one object.
template <typename... Parts>
struct AllOf {};

template <typename T>
concept Coded = requires(const Value& value, const T& item) {
  { Codec<T>::read(value) } -> std::same_as<Result<T, ReadError>>;
  { Codec<T>::to_value(item) } -> std::same_as<Value>;
};

// Reads `value` into `out`, which holds a freshly made T (`T{}`), as out = read(value) would.
// Codecs that can fill such a T where it lies (records, strings, optionals, sequences) say so with
// `read_into`, which saves building each record aside and moving it in; on failure `out` holds a
// partial T.
template <Coded T>
Result<void, ReadError> read_item_into(T& out, const Value& value) {
  if constexpr (requires { Codec<T>::read_into(out, value); }) {
    return Codec<T>::read_into(out, value);
  } else {
    out = ORLUME_TRY(Codec<T>::read(value));
    return {};
  }
}

// Appends the text form of `item` to `out`, as write(to_value(item)) would; on failure `out` holds a
// partial text.
template <Coded T>
Result<void, WriteError> write_item(std::string& out, const T& item) {
  if constexpr (requires { Codec<T>::write(out, item); }) {
    return Codec<T>::write(out, item);
  } else {
    return write_to(out, Codec<T>::to_value(item));
  }
}

template <>
struct Codec<Value> {
  static Result<Value, ReadError> read(const Value& value) { return value; }
  static Value to_value(const Value& value) { return value; }
  static Result<void, WriteError> write(std::string& out, const Value& value) { return write_to(out, value); }
};

template <>
struct Codec<std::string> {
  static Result<std::string, ReadError> read(const Value& value) {
    if (!value.is_string()) return fail(error::invalid_type(value, "a string"));
    return std::string(value.string_text());
  }
  static Result<void, ReadError> read_into(std::string& out, const Value& value) {
    if (!value.is_string()) return fail(error::invalid_type(value, "a string"));
    out.assign(value.string_text());
    return {};
  }
  static Value to_value(const std::string& text) { return Value::string(text); }
  static Result<void, WriteError> write(std::string& out, const std::string& text) {
    return write_string_to(out, text);
  }
};

template <>
struct Codec<bool> {
  static Result<bool, ReadError> read(const Value& value) {
    if (!value.is_bool()) return fail(error::invalid_type(value, "a boolean"));
    return value.as_bool();
  }
  static Value to_value(bool b) { return Value::boolean(b); }
  static Result<void, WriteError> write(std::string& out, bool b) {
    put(out, b ? "true" : "false");
    return {};
  }
};

namespace detail {
template <typename I>
constexpr std::string_view integer_name() {
  constexpr bool is_signed = std::is_signed_v<I>;
  switch (sizeof(I)) {
    case 1:
      return is_signed ? "i8" : "u8";
    case 2:
      return is_signed ? "i16" : "u16";
    case 4:
      return is_signed ? "i32" : "u32";
    default:
      return is_signed ? "i64" : "u64";
  }
}
}  // namespace detail

// Only JSON integers within the type's range: "16.0", "1e1" and, for unsigned types, "-1" fail.
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) struct Codec<I> {
  static constexpr std::string_view name = detail::integer_name<I>();

  static Result<I, ReadError> read(const Value& value) {
    if (!value.is_number()) return fail(error::invalid_type(value, name));
    const NumberReading number = read_number(value.number_text());
    using Form = NumberReading::Form;
    if (number.form == Form::floating_point) return fail(error::invalid_type(value, name));
    if (number.form == Form::unsigned_integer) {
      if (number.unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return fail(error::invalid_value(error::found_integer(number.unsigned_value), name));
      return static_cast<I>(number.unsigned_value);
    }
    if constexpr (std::is_unsigned_v<I>) {
      return fail(error::invalid_value(error::found_integer(number.signed_value), name));
    } else {
      if (number.signed_value < static_cast<std::int64_t>(std::numeric_limits<I>::min()))
        return fail(error::invalid_value(error::found_integer(number.signed_value), name));
      return static_cast<I>(number.signed_value);
    }
  }
  static Value to_value(I i) { return Value::integer(i); }
  static Result<void, WriteError> write(std::string& out, I i) {
    char digits[24];
    put(out, std::string_view(digits, std::to_chars(digits, digits + sizeof digits, i).ptr));
    return {};
  }
};

template <>
struct Codec<double> {
  static Result<double, ReadError> read(const Value& value) {
    if (!value.is_number()) return fail(error::invalid_type(value, "f64"));
    const NumberReading number = read_number(value.number_text());
    switch (number.form) {
      case NumberReading::Form::unsigned_integer:
        return static_cast<double>(number.unsigned_value);
      case NumberReading::Form::negative_integer:
        return static_cast<double>(number.signed_value);
      case NumberReading::Form::floating_point:
        break;
    }
    // Too large for a double: infinity would be written back as null, which no longer reads.
    if (!std::isfinite(number.floating_value)) return fail(ReadError{"number out of range"});
    return number.floating_value;
  }
  static Value to_value(double d) {
    std::string text = number_text(d);
    if (text == "null") return Value::null();
    return Value::number(std::move(text));
  }
  static Result<void, WriteError> write(std::string& out, double d) {
    put(out, number_text(d));
    return {};
  }
};

// null reads as nullopt; whether a missing member may be absent is the member's description.
template <Coded T>
struct Codec<std::optional<T>> {
  static Result<std::optional<T>, ReadError> read(const Value& value) {
    if (value.is_null()) return std::optional<T>();
    return std::optional<T>(ORLUME_TRY(Codec<T>::read(value)));
  }
  static Result<void, ReadError> read_into(std::optional<T>& out,
                                           const Value& value) requires std::is_default_constructible_v<T> {
    if (value.is_null()) return {};
    return read_item_into<T>(out.emplace(), value);
  }
  static Value to_value(const std::optional<T>& item) {
    if (!item) return Value::null();
    return Codec<T>::to_value(*item);
  }
  static Result<void, WriteError> write(std::string& out, const std::optional<T>& item) {
    if (item) return write_item<T>(out, *item);
    put(out, "null");
    return {};
  }
};

template <Coded T>
struct Codec<std::vector<T>> {
  static Result<std::vector<T>, ReadError> read(const Value& value) {
    if (!value.is_array()) return fail(error::invalid_type(value, "a sequence"));
    std::vector<T> items;
    items.reserve(value.as_array().size());
    for (const Value& element : value.as_array()) items.push_back(ORLUME_TRY(Codec<T>::read(element)));
    return items;
  }
  static Result<void, ReadError> read_into(std::vector<T>& out,
                                           const Value& value) requires std::is_default_constructible_v<T> {
    if (!value.is_array()) return fail(error::invalid_type(value, "a sequence"));
    out.reserve(value.as_array().size());
    for (const Value& element : value.as_array()) ORLUME_TRY(read_item_into<T>(out.emplace_back(), element));
    return {};
  }
  static Value to_value(const std::vector<T>& items) {
    Array array;
    array.reserve(items.size());
    for (const T& item : items) array.push_back(Codec<T>::to_value(item));
    return Value::array(std::move(array));
  }
  static Result<void, WriteError> write(std::string& out, const std::vector<T>& items) {
    put(out, '[');
    bool first = true;
    for (const T& item : items) {
      if (!first) put(out, ',');
      first = false;
      ORLUME_TRY(write_item<T>(out, item));
    }
    put(out, ']');
    return {};
  }
};

}  // namespace orlume::json
