#pragma once
// IPv4 addresses in every form the URL Standard reads: "127.0.0.1", "0x7f.1", "0177.0.0.1", "2130706433".

#include <cstdint>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/core/url/error.hpp"

namespace orlume::url::detail {

// Whether a domain's last label is a number, so that the domain must be read as an IPv4 address.
bool ends_in_number(std::string_view domain);

Result<std::uint32_t, UrlError> parse_ipv4(std::string_view text);

std::string serialize_ipv4(std::uint32_t address);

}  // namespace orlume::url::detail
