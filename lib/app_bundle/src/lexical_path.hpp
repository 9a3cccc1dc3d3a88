#pragma once
// Paths taken apart by their text alone, never by looking at the disk.
//
// A path is an optional root followed by components. Repeated and trailing separators carry no
// meaning, and a "." component is dropped except at the very start of a relative path, so
// "/a//b/./c/" has the components "a", "b" and "c".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlume::app_bundle::detail {

class LexicalPath {
 public:
  explicit LexicalPath(std::string_view text);

  // The path without its last component; none for a root alone or an empty path.
  [[nodiscard]] std::optional<LexicalPath> parent() const;
  // The last component when it is a name ("." and ".." are none).
  [[nodiscard]] std::optional<std::string_view> file_name() const;
  // What follows the last "." of the file name; a name that only starts with "." has none.
  [[nodiscard]] std::optional<std::string_view> extension() const;
  // This path with one more component.
  [[nodiscard]] LexicalPath join(std::string_view component) const;
  // This path with its file name replaced, or `name` appended when it has none.
  [[nodiscard]] LexicalPath with_file_name(std::string_view name) const;
  // The components that follow `prefix`, when `prefix` leads this path.
  [[nodiscard]] std::optional<std::vector<std::string>> after(const LexicalPath& prefix) const;

  [[nodiscard]] std::filesystem::path to_path() const;

 private:
  LexicalPath(bool rooted, std::vector<std::string> components)
      : rooted_(rooted), components_(std::move(components)) {}

  bool rooted_ = false;
  std::vector<std::string> components_;
};

}  // namespace orlume::app_bundle::detail
