/*
 * Parses URL patterns made of scheme, host, optional port and path glob, and tests pages against
 * them. UrlPattern::parse cuts the text at its separators and refuses malformed parts, so matches
 * only has to compare the stored pieces. The same "*" glob serves labels and URL paths.
 */
#include "orlume/context/patterns.hpp"
#include "orlume/core/url/host_rules.hpp"

#include <algorithm>

namespace orlume::context {

// With "purchase-*" and "purchase-7" the star first takes nothing, then the "7" on the backtrack.
// With "purchase-" the loop ends at the star, which the last loop skips, so that matches too.
bool label_matches(std::string_view pattern, std::string_view label) {
  // Greedy glob with one backtrack point: the last "*" seen.
  std::size_t p = 0, l = 0, star = std::string_view::npos, resume = 0;
  while (l < label.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = l;
    } else if (p < pattern.size() && pattern[p] == label[l]) {
      ++p;
      ++l;
    } else if (star != std::string_view::npos) {
      // The star takes one more character and the pattern behind it is tried again. Since resume
      // only grows, the loop ends.
      p = star + 1;
      l = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

bool has_control(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Without "*" here, a wildcard can stand only in the leading "*." that parse strips first.
bool is_host_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Digits only, without a leading zero, from 1 to 65535.
std::optional<std::uint16_t> parse_port(std::string_view text) {
  // Five digits keep the value at 99999 or less, so the sum cannot overflow; 65536 is refused
  // after it.
  if (text.empty() || text.size() > 5 || text.front() == '0') return std::nullopt;
  if (!std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  unsigned value = 0;
  for (char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

Result<std::string, std::string> parse_label_pattern(std::string_view text) {
  if (text.empty()) return fail(std::string("an empty label pattern"));
  if (has_control(text)) return fail("a control character in the label pattern " + std::string(text));
  return std::string(text);
}

Result<UrlPattern, std::string> UrlPattern::parse(std::string_view text) {
  auto refuse = [&](std::string_view why) {
    return fail("URL pattern " + std::string(text) + ": " + std::string(why));
  };
  UrlPattern pattern;
  pattern.text_ = text;
  const auto scheme_end = text.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) return refuse("no scheme");
  pattern.scheme_ = text.substr(0, scheme_end);
  std::string_view rest = text.substr(scheme_end + 3);
  const auto path_start = rest.find('/');
  if (path_start == std::string_view::npos) return refuse("no path");
  std::string_view host = rest.substr(0, path_start);
  pattern.path_ = rest.substr(path_start);
  if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    auto port = parse_port(host.substr(colon + 1));
    if (!port) return refuse("the port must be a number from 1 to 65535");
    pattern.port_ = *port;
    host = host.substr(0, colon);
  }
  if (host.starts_with("*.")) {
    pattern.any_subdomain_ = true;
    host.remove_prefix(2);
  }
  if (host.empty() || !std::ranges::all_of(host, is_host_char) || host.front() == '.' || host.back() == '.')
    return refuse("the host must be a lower-case domain, optionally behind \"*.\"");
  pattern.host_ = host;
  // A page's pathname holds neither query nor fragment, so a pattern with "?" or "#" could not
  // match as written.
  if (has_control(pattern.path_) || pattern.path_.find_first_of("?#") != std::string::npos)
    return refuse("the path must be a plain glob");
  return pattern;
}

bool UrlPattern::matches(const url::Url& page) const {
  if (page.scheme() != scheme_ || page.port() != port_ || page.has_credentials()) return false;
  const std::string_view host = url::host_for_rules(page);
  // The size test keeps the index below in range. For "example.com", "a.example.com" passes, the
  // bare domain is too short and "notexample.com" lacks the dot.
  if (any_subdomain_) {
    // One or more labels in front of ".domain".
    if (host.size() <= host_.size() + 1 || !host.ends_with(host_)) return false;
    if (host[host.size() - host_.size() - 1] != '.') return false;
    if (host[0] == '.') return false;
  } else if (host != host_) {
    return false;
  }
  return label_matches(path_, page.pathname());
}

}  // namespace orlume::context
