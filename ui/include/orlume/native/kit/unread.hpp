#pragma once
// A page argument its body reads itself, so a value of the wrong form is answered with the body's
// own error rather than the framework's argument text; its shape is still T's, so the page's type
// of the argument names what the page must send.
//
//   sync_command<&desktop_open_website, AppHandle, Page<"destination", Unread<Destination>>>(...)
//   ... desktop_open_website(platform::App app, Unread<Destination> destination) reads destination.value

#include "orlume/core/json/codec.hpp"
#include "orlume/core/json/value.hpp"

namespace orlume::native {

template <typename T>
struct Unread {
  json::Value value;
};

}  // namespace orlume::native

namespace orlume::json {

template <typename T>
struct Codec<native::Unread<T>> {
  using writes_as = T;
  static Result<native::Unread<T>, ReadError> read(const Value& value) { return native::Unread<T>{value}; }
  static Value to_value(const native::Unread<T>& unread) { return unread.value; }
};

}  // namespace orlume::json
