#pragma once
// A Secret inside a record: read from a JSON string, written as one. Written, it stays a Secret in
// the value (json::Value::secret) until the writer puts its text straight into the body; callers
// wipe the body after sending (orlume::wipe).

#include "orlume/core/json/record.hpp"
#include "orlume/core/secret.hpp"

namespace orlume::json {

template <>
struct Codec<Secret> {
  static Result<Secret, ReadError> read(const Value& value) {
    if (!value.is_string()) return fail(error::invalid_type(value, "a string"));
    return Secret(value.string_text());
  }
  static Value to_value(const Secret& secret) { return Value::secret(secret); }
};

}  // namespace orlume::json
