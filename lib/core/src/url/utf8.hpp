#pragma once
// Reading bytes as UTF-8 the way a browser decodes them: invalid sequences become U+FFFD.

#include <string>
#include <string_view>

namespace orlume::url::detail {

std::string replace_invalid_utf8(std::string_view bytes);

}  // namespace orlume::url::detail
