#pragma once
// Reads the body of one reply frame: exactly one JSON value with nothing after it but
// whitespace, nested at most 127 levels deep (the reply object is the first), whose "state"
// names one of the reply kinds. The version is read but not compared: that is the client's check.

#include <cstddef>
#include <string_view>

#include "orlume/core/json/read_error.hpp"
#include "orlume/core/result.hpp"
#include "orlume/protocol/response.hpp"

namespace orlume::protocol {

inline constexpr std::size_t MAX_RESPONSE_DEPTH = 127;

// The error's text says why a body was refused; the client reports every refusal alike, so the
// text is for tests and the probe.
[[nodiscard]] Result<Response, json::ReadError> read_response_body(std::string_view body);

}  // namespace orlume::protocol
