#pragma once
// Builds a parsed document from Boost.JSON's parser events, bottom-up: finished values wait on a
// stack until their array or object ends, keys on a second stack beside them; then they move, in
// one piece, into the document's arena. A document may carry a secret (a password among a
// command's arguments): every buffer the builder releases is wiped first, so the text is left only
// in the document, whose owner wipes it (json::wipe).

#include <sodium.h>

#include <boost/json/error.hpp>
#include <boost/json/string_view.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "document_arena.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/secret.hpp"

namespace orlume::json::detail {

class DocumentBuilder {
 public:
  static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

  using error_code = boost::json::error_code;
  using string_view = boost::json::string_view;

  // Sized so a document of `text_size` bytes usually fits the arena's first block.
  explicit DocumentBuilder(std::size_t text_size)
      : arena_(DocumentArena::create(text_size * arena_bytes_per_text_byte)), text_size_(text_size) {}
  ~DocumentBuilder() { orlume::wipe(part_); }

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_array_begin(error_code&) { return true; }
  bool on_object_begin(error_code&) { return true; }

  bool on_array_end(std::size_t n, error_code&) {
    Value* items = n == 0 ? nullptr : arena_->allocate<Value>(n);
    Value* first = values_.last(n);
    for (std::size_t i = 0; i < n; ++i) hand_over(*new (items + i) Value(), first[i]);
    values_.drop(n);
    Value& array = values_.push();
    new (&array.array_) Array(items, n);
    array.kind_ = Kind::array;
    return true;
  }

  bool on_object_end(std::size_t n, error_code&) {
    Member* members = n == 0 ? nullptr : arena_->allocate<Member>(n);
    Value* first = values_.last(n);
    std::string* first_key = keys_.data() + keys_.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
      Member* member = new (members + i) Member{std::move(first_key[i]), Value()};
      hand_over(member->value, first[i]);
    }
    values_.drop(n);
    keys_.resize(keys_.size() - n);
    Value& object = values_.push();
    new (&object.object_) Object(members, n);
    object.kind_ = Kind::object;
    return true;
  }

  bool on_string_part(string_view s, std::size_t, error_code&) {
    add_part(s);
    return true;
  }
  bool on_string(string_view s, std::size_t, error_code&) {
    Value& string = values_.push();
    new (&string.text_) std::string(take_part(s));
    string.kind_ = Kind::string;
    return true;
  }
  bool on_key_part(string_view s, std::size_t, error_code&) {
    add_part(s);
    return true;
  }
  bool on_key(string_view s, std::size_t, error_code&) {
    keys_.push_back(take_part(s));
    return true;
  }

  bool on_number_part(string_view s, error_code&) {
    add_part(s);
    return true;
  }
  bool on_int64(std::int64_t, string_view s, error_code&) { return on_number(s); }
  bool on_uint64(std::uint64_t, string_view s, error_code&) { return on_number(s); }
  bool on_double(double, string_view s, error_code&) { return on_number(s); }

  bool on_bool(bool b, error_code&) {
    Value& value = values_.push();
    value.boolean_ = b;
    value.kind_ = Kind::boolean;
    return true;
  }
  bool on_null(error_code&) {
    values_.push();
    return true;
  }
  bool on_comment_part(string_view, error_code&) { return true; }
  bool on_comment(string_view, error_code&) { return true; }

  // The document's one value. A non-empty array or object takes the arena along; anything else
  // copies its number text out and the arena goes with the builder.
  Value take_result() {
    Value root;
    hand_over(root, *values_.last(1));
    values_.drop(1);
    if (root.is_array() && root.array_.in_document()) {
      root.array_.hold(arena_.release());
    } else if (root.is_object() && root.object_.in_document()) {
      root.object_.hold(arena_.release());
    }
    return Value(std::move(root));
  }

 private:
  // Measured on reply-shaped documents: their arrays, objects and number texts take about 4.4
  // times their text. A large block is mapped lazily: pages never written cost nothing.
  static constexpr std::size_t arena_bytes_per_text_byte = 5;

  static void hand_over(Value& to, Value& from) noexcept { to.take_over(from); }

  // Finished values; they may hold document storage, so growing the stack hands them over.
  class PendingValues {
   public:
    PendingValues() = default;
    PendingValues(const PendingValues&) = delete;
    PendingValues& operator=(const PendingValues&) = delete;
    ~PendingValues() {
      std::destroy_n(data_, size_);
      release(data_, capacity_);
    }
    // A null value on top of the stack.
    Value& push() {
      if (size_ == capacity_) grow();
      return *new (data_ + size_++) Value();
    }
    Value* last(std::size_t n) noexcept { return data_ + size_ - n; }
    // The top `n` values have been handed over: they are null.
    void drop(std::size_t n) noexcept { size_ -= n; }

   private:
    void grow() {
      const std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
      auto* fresh = static_cast<Value*>(::operator new(capacity * sizeof(Value)));
      for (std::size_t i = 0; i < size_; ++i) hand_over(*new (fresh + i) Value(), data_[i]);
      release(data_, capacity_);
      data_ = fresh;
      capacity_ = capacity;
    }

    // A string handed over from here may leave its short text behind in the slot.
    static void release(Value* data, std::size_t capacity) noexcept {
      if (data == nullptr) return;
      sodium_memzero(data, capacity * sizeof(Value));
      ::operator delete(data);
    }

    Value* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };

  struct Release {
    void operator()(DocumentArena* arena) const noexcept { DocumentArena::release(arena); }
  };

  bool on_number(string_view s) {
    Value& number = values_.push();
    if (part_.empty()) {
      number.document_text_ = arena_->copy({s.data(), s.size()});
    } else {
      add_part(s);
      number.document_text_ = arena_->copy(part_);
      part_.clear();
    }
    number.kind_ = Kind::number;
    number.number_in_document_ = true;
    return true;
  }

  // A text in parts (around escapes) gathers in one buffer sized for the whole document, so it never
  // grows and leaves a copy behind; each text is copied out at its own size, and the buffer, kept
  // for the next one, is wiped with the builder.
  void add_part(string_view s) {
    if (part_.capacity() < text_size_) part_.reserve(text_size_);
    part_.append(s.data(), s.size());
  }

  std::string take_part(string_view last) {
    if (part_.empty()) return std::string(last.data(), last.size());
    add_part(last);
    std::string text(part_);
    part_.clear();
    return text;
  }

  // Declared first so it outlives the pending values, which may lie in it.
  std::unique_ptr<DocumentArena, Release> arena_;
  PendingValues values_;
  std::vector<std::string> keys_;
  std::string part_;
  std::size_t text_size_ = 0;
};

}  // namespace orlume::json::detail
