#pragma once
// What a failed libcurl transfer stands for, as the kit's I/O failure.

#include <curl/curl.h>

#include "orlume/core/io_error.hpp"

namespace orlume::http::detail {

[[nodiscard]] IoErrorKind kind_of(CURLcode code);
// The kind, with libcurl's own words for the code as text.
[[nodiscard]] IoError curl_failure(CURLcode code);

}  // namespace orlume::http::detail
