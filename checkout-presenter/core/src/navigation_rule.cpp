/*
 * Decides whether a URL names something strictly inside the assets folder by comparing resolved
 * paths as text, so the folder passed in must have gone through resolve_assets first.
 */
#include "orlume/checkout_presenter/navigation_rule.hpp"

#include <system_error>

#include "orlume/core/percent_encoding.hpp"
#include "orlume/core/url.hpp"

namespace orlume::checkout_presenter {

std::filesystem::path resolve_assets(const std::filesystem::path& folder) {
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(folder, error);
  // On an error symbolic links stay unresolved; only "." and ".." are folded.
  return error ? folder.lexically_normal() : resolved;
}

bool navigation_allowed(std::string_view url, const std::filesystem::path& resolved_assets) {
  auto parsed = url::Url::parse(url);
  if (!parsed || parsed->scheme() != "file" || !parsed->hostname().empty()) return false;
  auto path = percent::decode_strict(parsed->pathname());
  if (!path || path->find('\0') != std::string::npos) return false;
  // Resolving after decoding judges ".." segments, encoded or not, by where they lead.
  std::string resolved = resolve_assets(std::filesystem::path(*path)).string();
  std::string inside = resolved_assets.string();
  // Without the closing slash, "/a/page" would also admit "/a/page-old/x".
  if (!inside.ends_with('/')) inside += '/';
  return resolved.size() > inside.size() && resolved.starts_with(inside);
}

}  // namespace orlume::checkout_presenter
