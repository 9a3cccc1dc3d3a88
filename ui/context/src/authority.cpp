#include "orlume/context/authority.hpp"

namespace orlume::context {

bool is_local_page(std::string_view url) {
  const std::string origin = std::string(kAssetScheme) + "://localhost";
  if (!url.starts_with(origin)) return false;
  std::string_view rest = url.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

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
      p = star + 1;
      l = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Authority::Authority(const std::vector<Grant>& grants) {
  for (const auto& grant : grants)
    allowed_[grant.command].push_back(Entry{grant.webview_pattern, grant.local});
}

bool Authority::allows(const platform::Caller& caller, std::string_view command) const {
  auto found = allowed_.find(command);
  if (found == allowed_.end()) return false;
  for (const auto& entry : found->second) {
    if (entry.local && is_local_page(caller.url) && label_matches(entry.webview_pattern, caller.webview))
      return true;
  }
  return false;
}

std::vector<std::string> Authority::commands() const {
  std::vector<std::string> names;
  for (const auto& entry : allowed_) names.push_back(entry.first);
  return names;
}

}  // namespace orlume::context
