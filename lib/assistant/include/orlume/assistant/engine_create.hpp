#pragma once
// The address of the engine's create page for a game an assistant reply offers to make.

#include <optional>
#include <string>
#include <string_view>

namespace orlume::auth::assistant {

// `create_page` with the prompt in its query as "prompt", form-encoded. The prompt is trimmed of
// Unicode white space first; none for more than 8,000 characters, a control character other than
// line feed, or text that is not UTF-8; the page itself for an empty prompt.
[[nodiscard]] std::optional<std::string> engine_create_url(std::string_view prompt,
                                                           std::string_view create_page);

}  // namespace orlume::auth::assistant
