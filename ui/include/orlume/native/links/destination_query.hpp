#pragma once
// Addresses that carry page text in their query, such as a remix prompt for a coding-agent
// application. The text is only encoded, never interpreted.

#include <optional>
#include <string>
#include <string_view>

namespace orlume::native {

// The address parsed as a URL with the pair name=value, form-encoded, appended to its query (after
// any existing pairs, before the fragment); none when the address is no URL.
[[nodiscard]] std::optional<std::string> with_query_pair(std::string_view address, std::string_view name,
                                                         std::string_view value);

}  // namespace orlume::native
