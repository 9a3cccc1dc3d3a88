#pragma once
// The kit's JSON value: object members stay in arrival order with duplicates, and every number
// keeps its exact text, so readers can give precise errors and nothing is lost on the way through.
//
// A parsed document keeps its arrays, objects and number texts in one arena held by its outermost
// value (see elements.hpp for the rules); strings and keys are std::strings. Copies are deep and
// stand alone; a value moved out of a document takes its own copy along, so every value may
// outlive the text it was read from and the document it came from.
//
// A string made from a Secret keeps its text in a Secret of its own: wiped on release, handed on
// without copying, written like any other string. Such a value is only written: as_string() is
// refused on it (string_text() reads either form).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "orlume/core/json/elements.hpp"

namespace orlume {
class Secret;
}

namespace orlume::json {

enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

struct Member;
class Value;

using Array = Elements<Value>;
using Object = Elements<Member>;

class Value {
 public:
  Value() noexcept {}
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  // `other` may lie inside this value: it is taken out first.
  Value& operator=(Value&& other) noexcept;
  ~Value() {
    if (kind_ > Kind::boolean) reset();
  }

  static Value null() noexcept { return Value(); }
  static Value boolean(bool b) noexcept;
  // `text` must be a JSON number; it is kept as it is.
  static Value number(std::string text);
  template <std::integral I>
  requires(!std::same_as<I, bool>) static Value integer(I i) { return number(std::to_string(i)); }
  static Value string(std::string s);
  static Value secret(const Secret& text);
  static Value array(Array items);
  static Value object(Object members);

  Kind kind() const noexcept { return kind_; }
  bool is_null() const noexcept { return kind_ == Kind::null; }
  bool is_bool() const noexcept { return kind_ == Kind::boolean; }
  bool is_number() const noexcept { return kind_ == Kind::number; }
  bool is_string() const noexcept { return kind_ == Kind::string; }
  bool is_array() const noexcept { return kind_ == Kind::array; }
  bool is_object() const noexcept { return kind_ == Kind::object; }

  // Accessors for the kind the caller has checked; calling one for another kind is a bug
  // (std::bad_variant_access).
  bool as_bool() const { return expect(Kind::boolean).boolean_; }
  std::string_view number_text() const {
    const Value& number = expect(Kind::number);
    return number.number_in_document_ ? number.document_text_ : std::string_view(number.text_);
  }
  const std::string& as_string() const { return expect_plain_string().text_; }
  std::string& as_string() { return expect_plain_string().text_; }
  // A string's text in either form.
  std::string_view string_text() const {
    const Value& string = expect(Kind::string);
    return string.secret_text_ ? string.secret_view() : std::string_view(string.text_);
  }
  bool is_secret() const noexcept { return kind_ == Kind::string && secret_text_; }
  const Array& as_array() const { return expect(Kind::array).array_; }
  Array& as_array() { return expect(Kind::array).array_; }
  const Object& as_object() const { return expect(Kind::object).object_; }
  Object& as_object() { return expect(Kind::object).object_; }

  // The first member with this key, or nullptr (also when this is not an object).
  const Value* find(std::string_view key) const;

  friend bool operator==(const Value&, const Value&);
  friend void wipe(Value& value) noexcept;

 private:
  friend class detail::DocumentBuilder;

  const Value& expect(Kind kind) const {
    if (kind_ != kind) wrong_kind();
    return *this;
  }
  Value& expect(Kind kind) {
    if (kind_ != kind) wrong_kind();
    return *this;
  }
  const Value& expect_plain_string() const {
    if (kind_ != Kind::string || secret_text_) wrong_kind();
    return *this;
  }
  Value& expect_plain_string() {
    if (kind_ != Kind::string || secret_text_) wrong_kind();
    return *this;
  }
  [[noreturn]] static void wrong_kind();
  std::string_view secret_view() const noexcept;

  // Takes over `other`'s content as it is, document storage included, and leaves it null: how the
  // builder hands a finished value to its array or object.
  void take_over(Value& other) noexcept;
  // What still lies inside a document, other than its outermost value, is copied out of it.
  void leave_document() noexcept;
  void reset() noexcept;

  union {
    bool boolean_;
    std::string text_;                // a string, or a number's own text
    std::string_view document_text_;  // a number's text in its document's arena
    Secret* secret_;                  // a string made from a Secret: its own, wiped on release
    Array array_;
    Object object_;
  };
  Kind kind_ = Kind::null;
  bool number_in_document_ = false;
  bool secret_text_ = false;
};

struct Member {
  std::string key;
  Value value;

  friend bool operator==(const Member&, const Member&) = default;
};

// Wipes every string, key and number text the value holds and leaves it null: for a document that
// carried a secret (a page's arguments with a password), before it is released.
void wipe(Value& value) noexcept;

}  // namespace orlume::json
