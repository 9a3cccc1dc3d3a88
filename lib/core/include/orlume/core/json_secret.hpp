#pragma once
// A Secret inside a record: read from a JSON string, written as one. The JSON value that carried
// it is an ordinary value; callers wipe request text after sending (orlume::wipe).

#include "orlume/core/json/record.hpp"
#include "orlume/core/secret.hpp"

namespace orlume::json {

template <>
struct Codec<Secret> {
  static Result<Secret, ReadError> read(const Value& value) {
    if (!value.is_string()) return fail(error::invalid_type(value, "a string"));
    return Secret(std::string_view{value.as_string()});
  }
  static Value to_value(const Secret& secret) { return Value::string(std::string(secret.view())); }
};

}  // namespace orlume::json
