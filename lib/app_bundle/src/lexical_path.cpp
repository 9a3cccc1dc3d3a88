/*
 * Splits a path's text into a root flag and a list of components, and answers every question from
 * those two. The constructor drops empty and meaningless parts, so paths can be compared component
 * by component. Operations that change a path return a new one and leave the original as it was.
 */
#include "lexical_path.hpp"

#include <algorithm>

namespace orlume::app_bundle::detail {

LexicalPath::LexicalPath(std::string_view text) : rooted_(text.starts_with('/')) {
  std::size_t start = 0;
  // A trailing "/" makes `start` equal the size for one last, empty component, which is dropped;
  // an empty text does the same.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string_view component = text.substr(start, end - start);
    // "./a" keeps its ".", while "a/./b" becomes "a" and "b".
    const bool leading_dot = component == "." && !rooted_ && start == 0;
    if (!component.empty() && (component != "." || leading_dot)) components_.emplace_back(component);
    start = end + 1;
  }
}

std::optional<LexicalPath> LexicalPath::parent() const {
  if (components_.empty()) return std::nullopt;
  // The parent of "/a" is the bare root and that of "a" is an empty path; neither has a parent
  // itself.
  return LexicalPath(rooted_, {components_.begin(), components_.end() - 1});
}

std::optional<std::string_view> LexicalPath::file_name() const {
  if (components_.empty()) return std::nullopt;
  const std::string& last = components_.back();
  if (last == "." || last == "..") return std::nullopt;
  // The view points into this object and must not outlive it.
  return std::string_view(last);
}

std::optional<std::string_view> LexicalPath::extension() const {
  const auto name = file_name();
  if (!name) return std::nullopt;
  const std::size_t dot = name->rfind('.');
  // "a.tar.gz" gives "gz", ".app" gives none, and "x." gives an empty extension.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name->substr(dot + 1);
}

LexicalPath LexicalPath::join(std::string_view component) const {
  LexicalPath joined = *this;
  joined.components_.emplace_back(component);
  return joined;
}

LexicalPath LexicalPath::with_file_name(std::string_view name) const {
  // A file name implies at least one component, so `parent()` has a value here. "a/.." has no file
  // name and becomes "a/../name".
  if (file_name()) return parent()->join(name);
  return join(name);
}

std::optional<std::vector<std::string>> LexicalPath::after(const LexicalPath& prefix) const {
  // The size test guards `std::equal`, which reads as many components here as `prefix` has. "/a/b"
  // leads "/a/b/c" but not "/a/bc", and equal paths give an empty list.
  const bool leads = prefix.rooted_ == rooted_ && prefix.components_.size() <= components_.size() &&
                     std::equal(prefix.components_.begin(), prefix.components_.end(), components_.begin());
  if (!leads) return std::nullopt;
  return std::vector<std::string>(
      components_.begin() + static_cast<std::ptrdiff_t>(prefix.components_.size()), components_.end());
}

std::filesystem::path LexicalPath::to_path() const {
  std::string text = rooted_ ? "/" : "";
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (i > 0) text += '/';
    text += components_[i];
  }
  return std::filesystem::path(std::move(text));
}

}  // namespace orlume::app_bundle::detail
