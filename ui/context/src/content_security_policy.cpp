/*
 * Writes the content security policy for the application's pages and extends it per page with
 * script hashes. The extension works on a parsed list of directives and not on raw text, then
 * writes the list back, which also normalises spacing. The asset server calls it for each HTML
 * page it sends.
 */
#include "orlume/context/content_security_policy.hpp"

#include <algorithm>
#include <array>

#include "orlume/context/product.hpp"

namespace orlume::context {

// The media origins come from the product constants, so a new media host is added there and
// reaches the policy through this loop.
std::string content_security_policy() {
  std::string media = "media-src blob:";
  for (std::string_view origin : product::kCreatorMediaOrigins) media += " " + std::string(origin);
  const std::array<std::string, 11> directives = {
      "default-src 'self'",
      "script-src 'self'",
      "style-src 'self' 'unsafe-inline'",
      "img-src 'self' data:",
      media,
      "font-src 'self' data:",
      // The bridge's two forms; the page reaches nothing else.
      "connect-src ipc: http://ipc.localhost",
      "object-src 'none'",
      "base-uri 'none'",
      "form-action 'none'",
      "frame-src 'none'",
  };
  std::string text;
  // The separator goes before each directive but the first, so the text does not end in a
  // semicolon.
  for (const auto& directive : directives) text += (text.empty() ? "" : "; ") + directive;
  return text;
}

namespace {

// Runs of blanks count as one separator, and blanks at either end yield no empty words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const auto end = text.find_first_of(" \t");
    out.emplace_back(text.substr(0, end));
    // The last word has no blank behind it, so the whole rest is removed to end the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  return out;
}

}  // namespace

// "img-src 'self' data:; object-src 'none'" gives two directives, the first with two sources.
// Order and duplicates are kept.
std::vector<Directive> parse_policy(std::string_view policy) {
  std::vector<Directive> directives;
  while (!policy.empty()) {
    const auto end = policy.find(';');
    auto parts = words(policy.substr(0, end));
    policy.remove_prefix(end == std::string_view::npos ? policy.size() : end + 1);
    // Skips the empty pieces left by a doubled or final semicolon; parts.front() needs at least
    // one word.
    if (parts.empty()) continue;
    directives.push_back(Directive{parts.front(), {parts.begin() + 1, parts.end()}});
  }
  return directives;
}

std::string write_policy(std::span<const Directive> directives) {
  std::string text;
  for (const auto& directive : directives) {
    if (!text.empty()) text += "; ";
    text += directive.name;
    for (const auto& source : directive.sources) text += " " + source;
  }
  return text;
}

// Only the first script-src is changed; the other directives pass through with their sources as
// they were.
std::string policy_with_script_hashes(std::string_view policy, std::span<const std::string_view> hashes) {
  auto directives = parse_policy(policy);
  auto script = std::ranges::find(directives, std::string("script-src"), &Directive::name);
  if (script == directives.end()) {
    // Without a script-src the browser falls back to default-src for scripts, so one is created to
    // hold the hashes. The iterator is taken again because push_back may move the elements.
    directives.push_back(Directive{"script-src", {}});
    script = directives.end() - 1;
  }
  // Adding hashes must not shut out the application's own script files, so 'self' is put in if it
  // is missing, and not twice.
  if (std::ranges::find(script->sources, std::string("'self'")) == script->sources.end())
    script->sources.emplace_back("'self'");
  for (std::string_view hash : hashes) script->sources.emplace_back(hash);
  return write_policy(directives);
}

}  // namespace orlume::context
