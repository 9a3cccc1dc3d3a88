/*
 * Pairs each rejection code with its JSON name, which Rejected's `code` member is read and written
 * by.
 */
#pragma once
// The protocol-level rejection: the code of the reply kind "rejected".

#include <cstdint>

#include "orlume/core/json/record.hpp"

namespace orlume::protocol {

// The first enumerator is what `Problem code{}` in Rejected starts as.
enum class Problem : std::uint8_t { incompatible_version, invalid_request, catalog_unavailable };

// Argument-dependent lookup finds this through the tag's Problem, so keep both in one namespace.
constexpr auto describe(json::tag<Problem>) {
  return json::enumeration<Problem>("Problem", json::lenient,
                                    json::named(Problem::incompatible_version, "incompatible_version"),
                                    json::named(Problem::invalid_request, "invalid_request"),
                                    json::named(Problem::catalog_unavailable, "catalog_unavailable"));
}

}  // namespace orlume::protocol
