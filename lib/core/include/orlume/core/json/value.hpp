#pragma once
// The kit's JSON value: object members stay in arrival order with duplicates, and every number
// keeps its exact text, so readers can give precise errors and nothing is lost on the way through.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orlume::json {

enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

struct Member;
class Value;

using Array = std::vector<Value>;
using Object = std::vector<Member>;

class Value {
 public:
  Value() noexcept = default;

  // The factories are defined below Member: clang needs it complete to destroy a Value.
  static Value null() noexcept;
  static Value boolean(bool b) noexcept;
  // `text` must be a JSON number; it is kept as it is.
  static Value number(std::string text);
  template <std::integral I>
  requires(!std::same_as<I, bool>) static Value integer(I i);
  static Value string(std::string s);
  static Value array(Array items);
  static Value object(Object members);

  Kind kind() const noexcept { return static_cast<Kind>(data_.index()); }
  bool is_null() const noexcept { return kind() == Kind::null; }
  bool is_bool() const noexcept { return kind() == Kind::boolean; }
  bool is_number() const noexcept { return kind() == Kind::number; }
  bool is_string() const noexcept { return kind() == Kind::string; }
  bool is_array() const noexcept { return kind() == Kind::array; }
  bool is_object() const noexcept { return kind() == Kind::object; }

  // Accessors for the kind the caller has checked; calling one for another kind is a bug.
  bool as_bool() const { return std::get<1>(data_); }
  std::string_view number_text() const { return std::get<2>(data_).text; }
  const std::string& as_string() const { return std::get<3>(data_); }
  std::string& as_string() { return std::get<3>(data_); }
  const Array& as_array() const { return std::get<4>(data_); }
  Array& as_array() { return std::get<4>(data_); }
  const Object& as_object() const { return std::get<5>(data_); }
  Object& as_object() { return std::get<5>(data_); }

  // The first member with this key, or nullptr (also when this is not an object).
  const Value* find(std::string_view key) const;

  friend bool operator==(const Value&, const Value&);

 private:
  struct NumberText {
    std::string text;
    bool operator==(const NumberText&) const = default;
  };

  template <std::size_t I, typename... A>
  explicit Value(std::in_place_index_t<I> i, A&&... a) : data_(i, std::forward<A>(a)...) {}

  std::variant<std::monostate, bool, NumberText, std::string, Array, Object> data_;
};

struct Member {
  std::string key;
  Value value;

  friend bool operator==(const Member&, const Member&) = default;
};

inline Value Value::null() noexcept {
  return Value();
}
inline Value Value::boolean(bool b) noexcept {
  return Value(std::in_place_index<1>, b);
}
inline Value Value::number(std::string text) {
  return Value(std::in_place_index<2>, NumberText{std::move(text)});
}
template <std::integral I>
requires(!std::same_as<I, bool>) Value Value::integer(I i) {
  return number(std::to_string(i));
}
inline Value Value::string(std::string s) {
  return Value(std::in_place_index<3>, std::move(s));
}

inline Value Value::array(Array items) {
  return Value(std::in_place_index<4>, std::move(items));
}
inline Value Value::object(Object members) {
  return Value(std::in_place_index<5>, std::move(members));
}

}  // namespace orlume::json
