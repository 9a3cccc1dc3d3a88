#pragma once
// The host parser: bracketed IPv6, opaque hosts of non-special schemes, domains and IPv4.

#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/core/url/error.hpp"
#include "orlume/core/url/host.hpp"

namespace orlume::url::detail {

// is_opaque: the URL's scheme is not special, so the host is kept as written.
Result<Host, UrlError> parse_host(std::string_view input, bool is_opaque);

}  // namespace orlume::url::detail
