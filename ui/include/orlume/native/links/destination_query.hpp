#pragma once
// Addresses that carry page text in their query: a remix prompt for a coding-agent application
// and an idea for the engine's create page. The text is only encoded, never interpreted.

#include <optional>
#include <string>
#include <string_view>

namespace orlume::native {

// The address parsed as a URL with the pair name=value, form-encoded, appended to its query (after
// any existing pairs, before the fragment); none when the address is no URL.
[[nodiscard]] std::optional<std::string> with_query_pair(std::string_view address, std::string_view name,
                                                         std::string_view value);

// The engine's create page for an idea: the prompt trimmed of Unicode white space; none for more
// than 8,000 characters, a control character other than line feed, or text that is not UTF-8;
// the page itself for an empty prompt, else the page with "prompt" in its query.
[[nodiscard]] std::optional<std::string> engine_create_url(std::string_view prompt,
                                                           std::string_view create_page);

}  // namespace orlume::native
