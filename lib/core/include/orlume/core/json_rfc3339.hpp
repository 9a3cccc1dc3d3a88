#pragma once
// A date-time inside a record: read from an RFC 3339 string, written as one in UTC.

#include "orlume/core/json/record.hpp"
#include "orlume/core/rfc3339.hpp"

namespace orlume::json {

template <>
struct Codec<UtcTime> {
  static Result<UtcTime, ReadError> read(const Value& value) {
    if (!value.is_string()) return fail(error::invalid_type(value, "an RFC 3339 date-time"));
    if (auto moment = read_rfc3339(value.as_string())) return *moment;
    return fail(error::invalid_value(error::found(value), "an RFC 3339 date-time"));
  }
  static Value to_value(const UtcTime& moment) { return Value::string(write_rfc3339(moment)); }
};

}  // namespace orlume::json
