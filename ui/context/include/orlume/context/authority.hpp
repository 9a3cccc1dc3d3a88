#pragma once
// The command authority: which web view, on which page, may call which command. Checked on every
// call before the dispatcher sees it, by the calling web view's label and the page's URL of the
// moment.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/platform/page.hpp"

namespace orlume::context {

// The pages served from the application's own embedded assets.
inline constexpr std::string_view kAssetScheme = "orlume";
inline constexpr std::string_view kMainPageUrl = "orlume://localhost/index.html";

// True for a URL on the asset origin: the asset scheme with the host "localhost".
[[nodiscard]] bool is_local_page(std::string_view url);
// "*" matches any run of characters, also none; every other character matches itself.
[[nodiscard]] bool label_matches(std::string_view pattern, std::string_view label);

struct Grant {
  std::string command;
  std::string webview_pattern;  // e.g. "main", "purchase-*"
  bool local = true;            // granted to pages on the asset origin (no remote patterns yet)
};

class Authority {
 public:
  explicit Authority(const std::vector<Grant>& grants);
  [[nodiscard]] bool allows(const platform::Caller& caller, std::string_view command) const;
  [[nodiscard]] std::vector<std::string> commands() const;

 private:
  struct Entry {
    std::string webview_pattern;
    bool local = true;
  };
  std::map<std::string, std::vector<Entry>, std::less<>> allowed_;
};

}  // namespace orlume::context
