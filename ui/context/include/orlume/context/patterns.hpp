#pragma once
// The patterns that choose who may call a command: web-view label globs and the URL patterns of
// remote pages. Parsed once when the context is built, matched on every call.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/core/result.hpp"
#include "orlume/core/url.hpp"

namespace orlume::context {

// "*" matches any run of characters, also none; every other character matches itself.
[[nodiscard]] bool label_matches(std::string_view pattern, std::string_view label);

// A label pattern: any non-empty text without control characters.
[[nodiscard]] Result<std::string, std::string> parse_label_pattern(std::string_view text);

// "https://*.example.org/g/*": an exact scheme; a host that is either exact or "*." plus a domain
// (every host ending in "." plus the domain, never the domain itself), optionally with an explicit
// port ("https://localhost:47443/g/*", a loopback stand-in); a path glob. The page must use the
// pattern's port (the scheme's default when it names none) and carry no credentials; its query and
// fragment do not count.
class UrlPattern {
 public:
  static Result<UrlPattern, std::string> parse(std::string_view text);

  [[nodiscard]] bool matches(const url::Url& page) const;
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  UrlPattern() = default;

  std::string text_;
  std::string scheme_;
  std::string host_;  // the exact host, or the domain behind "*."
  bool any_subdomain_ = false;
  std::optional<std::uint16_t> port_;
  std::string path_;  // a glob over the page's path
};

}  // namespace orlume::context
