/*
 * Parses a reply body into a Response, capping nesting at MAX_RESPONSE_DEPTH and returning
 * failures as a ReadError.
 */
#include "orlume/protocol/read_response.hpp"

#include <utility>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::protocol {

Result<Response, json::ReadError> read_response_body(std::string_view body) {
  return json::read_text<Response>(body, json::ParseOptions{.max_depth = MAX_RESPONSE_DEPTH});
}

}  // namespace orlume::protocol
