#pragma once
// The record kit: read and write any described type (see describe.hpp) and the leaves of
// codec.hpp. One generic reader and one generic writer serve every record.
//
//   Result<Game, ReadError> game = json::read<Game>(value);
//   Result<Game, ReadError> game = json::read_text<Game>(R"({"id":"a"})");
//   Result<std::string, WriteError> text = json::write(game);          // declaration order
//   Result<std::string, WriteError> line = json::write_sorted(game);   // ascending keys

#include <string>
#include <string_view>
#include <type_traits>

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/detail/enum_codec.hpp"
#include "orlume/core/json/detail/record_codec.hpp"
#include "orlume/core/json/detail/union_codec.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/read_error.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/json/write.hpp"

namespace orlume::json {

template <Described T>
struct Codec<T> {
  static Result<T, ReadError> read(const Value& value) {
    const auto& d = description<T>;
    using D = std::decay_t<decltype(d)>;
    if constexpr (std::is_enum_v<T>) {
      return detail::read_enum(d, value);
    } else if constexpr (requires { D::size; }) {
      return detail::read_record(d, value, detail::RecordLabel{{}, d.name});
    } else if constexpr (requires { detail::read_internal(d, value); }) {
      return detail::read_internal(d, value);
    } else {
      return detail::read_external(d, value);
    }
  }

  // Records are filled where they lie (read_item_into).
  static Result<void, ReadError> read_into(T& out, const Value& value) requires requires {
    std::decay_t<decltype(description<T>)>::size;
  }
  {
    const auto& d = description<T>;
    return detail::read_record_into(d, out, value, detail::RecordLabel{{}, d.name});
  }

  static Value to_value(const T& item) {
    const auto& d = description<T>;
    using D = std::decay_t<decltype(d)>;
    if constexpr (std::is_enum_v<T>) {
      return detail::enum_to_value(d, item);
    } else if constexpr (requires { D::size; }) {
      return detail::record_to_value(d, item);
    } else {
      return detail::union_to_value(d, item);
    }
  }

  static Result<void, WriteError> write(std::string& out, const T& item) {
    const auto& d = description<T>;
    using D = std::decay_t<decltype(d)>;
    if constexpr (std::is_enum_v<T>) {
      return detail::write_enum(d, item, out);
    } else if constexpr (requires { D::size; }) {
      return detail::write_record(d, item, out);
    } else {
      return detail::write_union(d, item, out);
    }
  }
};

template <Coded T>
[[nodiscard]] Result<T, ReadError> read(const Value& value) {
  return Codec<T>::read(value);
}

// Parses and reads; a parse failure becomes a ReadError with the parser's text.
template <Coded T>
[[nodiscard]] Result<T, ReadError> read_text(std::string_view text, ParseOptions options = {}) {
  Result<Value, ParseError> value = parse(text, options);
  if (!value) return fail(ReadError{std::move(value.error().text)});
  return Codec<T>::read(*value);
}

template <Coded T>
[[nodiscard]] Value to_value(const T& item) {
  return Codec<T>::to_value(item);
}

// The text form: members in declaration order (a union's tag first).
template <Coded T>
requires(!std::is_same_v<T, Value>) [[nodiscard]] Result<std::string, WriteError> write(const T& item) {
  std::string out;
  ORLUME_TRY(write_item<T>(out, item));
  return out;
}

// The value form: every object's members in ascending byte order of their keys.
template <Coded T>
[[nodiscard]] Result<std::string, WriteError> write_sorted(const T& item) {
  return write(sorted(Codec<T>::to_value(item)));
}

}  // namespace orlume::json
