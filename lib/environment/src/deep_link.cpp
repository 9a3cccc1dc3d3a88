// Deep links from the operating system: taken only when they are already in the parser's normal
// form, so what we route is exactly what the link says.

#include "orlume/environment/environment.hpp"

namespace orlume::environment {
namespace {

constexpr std::size_t max_deep_link_bytes = 512;

bool has_only_host_and_path(const url::Url& url) {
  return url.username().empty() && url.password().empty() && !url.port() && !url.query() && !url.fragment() &&
         url.host_kind().has_value() && !url.has_opaque_path();
}

// The raw host and the raw text after it must be the parsed host and path byte for byte: a link that
// the parser would encode, replace, resolve or clean is refused whole (a byte that is not UTF-8 in
// the host, say, would come back as three encoded replacement characters).
bool in_normal_form(std::string_view text, std::string_view host,
                    const std::optional<std::string>& link_path) {
  const auto authority_start = text.find("://");
  if (authority_start == text.npos) return false;
  const auto rest = text.substr(authority_start + 3);
  const auto slash = rest.find('/');
  if (rest.substr(0, slash) != host) return false;
  if (slash == rest.npos) return !link_path.has_value();
  return link_path.has_value() && rest.substr(slash + 1) == *link_path;
}

}  // namespace

std::optional<DeepLinkTarget> Environment::deep_link_target(std::string_view text) const {
  if (text.size() > max_deep_link_bytes) return std::nullopt;
  const auto url = url::Url::parse(text);
  if (!url || url->scheme() != deep_link_scheme() || !has_only_host_and_path(*url)) return std::nullopt;
  const auto path = url->pathname();
  if (!path.empty() && !path.starts_with('/')) return std::nullopt;
  std::optional<std::string> link_path;
  if (!path.empty()) link_path = path.substr(1);
  if (!in_normal_form(text, url->hostname(), link_path)) return std::nullopt;
  return DeepLinkTarget{std::string(url->hostname()), std::move(link_path)};
}

std::optional<link::Link> Environment::link(std::string_view text) const {
  const auto target = deep_link_target(text);
  if (!target) return std::nullopt;
  return link::Link::route(target->host,
                           target->path ? std::optional<std::string_view>(*target->path) : std::nullopt);
}

}  // namespace orlume::environment
