#pragma once
// IPv6 addresses between "[" and "]": parsed into eight pieces, written back compressed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/core/url/error.hpp"

namespace orlume::url::detail {

using Ipv6Address = std::array<std::uint16_t, 8>;

// text is what stands between the brackets.
Result<Ipv6Address, UrlError> parse_ipv6(std::string_view text);

// Lower-case hex, the first longest run of two or more zero pieces written as "::", in brackets.
std::string serialize_ipv6(const Ipv6Address& address);

}  // namespace orlume::url::detail
