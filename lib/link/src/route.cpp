/*
 * Turns a deep link's host and optional path into a Link, or nothing when no rule matches. Without
 * a path the host must name a page or be "settings"; with one, the host picks the rule that the
 * path must pass as a whole. An empty path counts as a path, so "home" with an empty path gives
 * nothing.
 */
#include <optional>

#include "names.hpp"
#include "orlume/link/link.hpp"
#include "text_rules.hpp"

namespace orlume::link {
namespace {

// The one game whose mods page has a deep link of its own.
constexpr std::string_view linked_mods_slug = "quillmere";

using Path = std::optional<std::string_view>;

std::optional<Link> route_path(std::string_view host, std::string_view path) {
  const std::string text(path);
  if (host == "mods" && path == linked_mods_slug) return Link{Link::Mod{text}};
  if (host == "game" && detail::is_identifier_segment(path)) return Link{Link::Game{text}};
  if (host == "invite" && detail::is_identifier_segment(path)) return Link{Link::Invite{text}};
  if (host == "party" && detail::is_identifier_segment(path)) return Link{Link::Party{text}};
  if (host == "messages" && detail::is_identifier_segment(path)) return Link{Link::Conversation{text}};
  if (host == "profile" && detail::is_handle(path)) return Link{Link::Profile{text}};
  if (host == "settings") {
    // An unknown section falls through to nothing instead of opening settings without a section.
    if (const auto section = detail::settings_section_named(path)) return Link{Link::Settings{*section}};
  }
  return std::nullopt;
}

std::optional<Link> route_host(std::string_view host) {
  if (const auto page = detail::page_named(host)) return Link{Link::Page{*page}};
  if (host == "settings") return Link{Link::Settings{}};
  return std::nullopt;
}

}  // namespace

std::optional<Link> Link::route(std::string_view host, Path path) {
  return path ? route_path(host, *path) : route_host(host);
}

}  // namespace orlume::link
