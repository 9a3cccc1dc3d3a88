#include "game_page.hpp"

#include "orlume/environment/environment.hpp"

namespace orlume::environment {
namespace {

constexpr std::size_t max_slug_bytes = 128;

bool is_ascii_alphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters, digits, "-", ".", ":" and "_", starting with a letter or digit: nothing that a URL
// would read as structure, except ":", which game_path escapes.
bool is_page_slug(std::string_view slug) {
  if (slug.empty() || slug.size() > max_slug_bytes || !is_ascii_alphanumeric(slug.front())) return false;
  for (char c : slug) {
    if (!is_ascii_alphanumeric(c) && c != '-' && c != '.' && c != ':' && c != '_') return false;
  }
  return true;
}

}  // namespace

std::string detail::game_path(std::string_view slug) {
  std::string path = "/games/";
  for (char c : slug) {
    if (c == ':') {
      path += "%3A";
    } else {
      path += c;
    }
  }
  return path;
}

std::optional<std::string> Environment::game_page(std::string_view slug, bool comments) const {
  if (!is_page_slug(slug)) return std::nullopt;
  std::string page = std::string(website_origin()) + detail::game_path(slug);
  if (comments) page += "#comments-title";
  return page;
}

}  // namespace orlume::environment
