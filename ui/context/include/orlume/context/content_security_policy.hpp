#pragma once
// The content security policy of every HTML page served from the embedded assets: one text of
// directives, and the header a page is served with (the policy plus the pages' script hashes).

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orlume::context {

// The configured policy: eleven directives joined by "; ".
[[nodiscard]] std::string content_security_policy();

struct Directive {
  std::string name;
  std::vector<std::string> sources;
};

// "a b c; d e" -> {a: [b, c]}, {d: [e]}; empty pieces are skipped.
[[nodiscard]] std::vector<Directive> parse_policy(std::string_view policy);
[[nodiscard]] std::string write_policy(std::span<const Directive> directives);

// The policy with "script-src" extended by "'self'" (when missing) and then the hashes.
[[nodiscard]] std::string policy_with_script_hashes(std::string_view policy,
                                                    std::span<const std::string_view> hashes);

}  // namespace orlume::context
