/*
 * Builds, copies, moves, compares and destroys the variant behind a JSON value, whose alternatives
 * are made by placement new and ended by hand. kind_, with number_in_document_ and secret_text_,
 * tells which alternative is alive, and reset() goes by these three, so they must match the
 * storage at every step. Moves run through take_over(), which empties the source; a newly
 * move-constructed value then calls leave_document(), so it does not depend on the document its
 * parts were read from. wipe() overwrites text before it goes through reset().
 */
#include "orlume/core/json/value.hpp"

#include "orlume/core/secret.hpp"

#include <memory>
#include <new>
#include <variant>

namespace orlume::json {

Value Value::boolean(bool b) noexcept {
  Value value;
  value.kind_ = Kind::boolean;
  value.boolean_ = b;
  return value;
}

Value Value::number(std::string text) {
  Value value;
  new (&value.text_) std::string(std::move(text));
  // Set after the text exists, because reset() destroys whatever kind_ names.
  value.kind_ = Kind::number;
  return value;
}

Value Value::string(std::string s) {
  Value value;
  new (&value.text_) std::string(std::move(s));
  value.kind_ = Kind::string;
  return value;
}

// The text is cloned into a heap Secret that this value owns; kind_ stays string, so readers must
// check secret_text_ before touching text_.
Value Value::secret(const Secret& text) {
  Value value;
  value.secret_ = new Secret(text.clone());
  value.kind_ = Kind::string;
  value.secret_text_ = true;
  return value;
}

Value Value::array(Array items) {
  Value value;
  new (&value.array_) Array(std::move(items));
  value.kind_ = Kind::array;
  return value;
}

Value Value::object(Object members) {
  Value value;
  new (&value.object_) Object(std::move(members));
  value.kind_ = Kind::object;
  return value;
}

Value::Value(const Value& other) {
  switch (other.kind_) {
    case Kind::null:
      break;
    case Kind::boolean:
      boolean_ = other.boolean_;
      break;
    case Kind::number:
      // number_text() is copied into a string of its own and number_in_document_ is not carried
      // over, so a copy owns its digits even when the source points into a document.
      new (&text_) std::string(other.number_text());
      break;
    case Kind::string:
      if (other.secret_text_) {
        secret_ = new Secret(other.secret_->clone());
      } else {
        new (&text_) std::string(other.text_);
      }
      break;
    case Kind::array:
      new (&array_) Array(other.array_);
      break;
    case Kind::object:
      new (&object_) Object(other.object_);
      break;
  }
  kind_ = other.kind_;
  secret_text_ = other.secret_text_;
}

Value::Value(Value&& other) noexcept {
  take_over(other);
  leave_document();
}

Value& Value::operator=(const Value& other) {
  // The copy is made in full before anything here is released, so an exception while copying
  // leaves the old value in place.
  if (this != &other) *this = Value(other);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  // `other` may be a child of this value, as when an array is replaced by one of its items. Moving
  // it out first keeps reset() from destroying it before it is taken.
  Value taken(std::move(other));
  reset();
  take_over(taken);
  return *this;
}

// Expects no live alternative in this value, since it constructs over the storage without
// destroying anything. The source ends as null.
void Value::take_over(Value& other) noexcept {
  switch (other.kind_) {
    case Kind::null:
      break;
    case Kind::boolean:
      boolean_ = other.boolean_;
      break;
    case Kind::number:
      if (other.number_in_document_) {
        // Only the view moves here, still pointing into the document; leave_document() turns it
        // into an owned string.
        document_text_ = other.document_text_;
      } else {
        new (&text_) std::string(std::move(other.text_));
      }
      break;
    case Kind::string:
      if (other.secret_text_) {
        secret_ = std::exchange(other.secret_, nullptr);
      } else {
        new (&text_) std::string(std::move(other.text_));
      }
      break;
    case Kind::array:
      new (&array_) Array();
      array_.steal(other.array_);
      break;
    case Kind::object:
      new (&object_) Object();
      object_.steal(other.object_);
      break;
  }
  kind_ = other.kind_;
  number_in_document_ = other.number_in_document_;
  secret_text_ = other.secret_text_;
  other.reset();
}

// A number's text in a document is copied out; arrays and objects copy themselves out when they
// lie inside a document (elements.hpp).
void Value::leave_document() noexcept {
  if (kind_ == Kind::number && number_in_document_) {
    // The view is saved first, because constructing text_ may overwrite document_text_.
    const std::string_view text = document_text_;
    new (&text_) std::string(text);
    number_in_document_ = false;
  } else if (kind_ == Kind::array) {
    array_.leave_document();
  } else if (kind_ == Kind::object) {
    object_.leave_document();
  }
}

void Value::reset() noexcept {
  switch (kind_) {
    case Kind::null:
    case Kind::boolean:
      break;
    case Kind::number:
      // A number in a document has no string object here to destroy.
      if (!number_in_document_) std::destroy_at(&text_);
      break;
    case Kind::string:
      if (secret_text_) {
        delete secret_;
      } else {
        std::destroy_at(&text_);
      }
      break;
    case Kind::array:
      std::destroy_at(&array_);
      break;
    case Kind::object:
      std::destroy_at(&object_);
      break;
  }
  kind_ = Kind::null;
  number_in_document_ = false;
  secret_text_ = false;
}

void wipe(Value& value) noexcept {
  switch (value.kind_) {
    case Kind::null:
    case Kind::boolean:
      break;
    case Kind::number:
      // Digits that lie in a document belong to that document, so they are left alone.
      if (!value.number_in_document_) orlume::wipe(value.text_);
      break;
    case Kind::string:
      // A Secret needs no wiping here: reset() deletes it, and its destructor zeroes the bytes.
      if (!value.secret_text_) orlume::wipe(value.text_);
      break;
    case Kind::array:
      for (Value& item : value.array_) wipe(item);
      break;
    case Kind::object:
      for (Member& member : value.object_) {
        orlume::wipe(member.key);
        wipe(member.value);
      }
      break;
  }
  value.reset();
}

std::string_view Value::secret_view() const noexcept {
  // Valid only while secret_text_ is set, as secret_ is followed unchecked; the view ends with the
  // Secret.
  return secret_->view();
}

void Value::wrong_kind() {
  throw std::bad_variant_access();
}

// Searches in stored order, so the first of several equal keys wins. A value that is not an object
// gives nullptr, like a missing key.
const Value* Value::find(std::string_view key) const {
  if (!is_object()) return nullptr;
  for (const Member& member : object_)
    if (member.key == key) return &member.value;
  return nullptr;
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Kind::null:
      return true;
    case Kind::boolean:
      return a.boolean_ == b.boolean_;
    case Kind::number:
      // Numbers are equal when their text is: 1 and 1.0 differ.
      return a.number_text() == b.number_text();
    case Kind::string:
      return a.string_text() == b.string_text();
    case Kind::array:
      return a.array_ == b.array_;
    case Kind::object:
      return a.object_ == b.object_;
  }
  return false;
}

}  // namespace orlume::json
