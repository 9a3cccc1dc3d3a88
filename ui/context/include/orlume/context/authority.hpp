#pragma once
// The command authority: the capabilities resolved into one table from command key to the entries
// that may call it. Checked on every call before the dispatcher sees it, by the calling web view's
// label and the page's URL of the moment.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/context/capabilities.hpp"
#include "orlume/context/error.hpp"
#include "orlume/context/patterns.hpp"
#include "orlume/context/product.hpp"
#include "orlume/core/result.hpp"
#include "orlume/platform/page.hpp"

namespace orlume::context {

// Kept for the wiring that names the main page.
inline constexpr std::string_view kAssetScheme = product::kAssetScheme;
inline constexpr std::string_view kMainPageUrl = product::kMainPageUrl;

// True for a URL on the asset origin: the asset scheme with the host "localhost".
[[nodiscard]] bool is_local_page(std::string_view url);

// Who one entry admits: web views by label (or windows by label), pages on the asset origin or
// pages matching one URL pattern.
struct AuthorityEntry {
  std::vector<std::string> webviews;
  std::vector<std::string> windows;
  std::optional<UrlPattern> remote;  // none: local pages

  [[nodiscard]] bool matches_caller(const platform::Caller& caller) const;
};

// "Command NAME not allowed by ACL".
[[nodiscard]] std::string refusal_text(std::string_view command);

class Authority {
 public:
  using Table = std::map<std::string, std::vector<AuthorityEntry>, std::less<>>;

  // Resolves every capability's permissions through the manifests; an unknown or malformed
  // permission, label pattern or URL pattern is an error.
  static Result<Authority, ContextError> resolve(std::span<const Capability> capabilities,
                                                 const Manifests& manifests);

  // Nothing or the refusal text.
  [[nodiscard]] Result<void, std::string> check(const platform::Caller& caller,
                                                std::string_view command) const;
  [[nodiscard]] bool allows(const platform::Caller& caller, std::string_view command) const {
    return check(caller, command).has_value();
  }

  // Whether any entry names this web-view label: only such web views get the page bridge.
  [[nodiscard]] bool grants_label(std::string_view webview) const;

  [[nodiscard]] const Table& allowed() const { return allowed_; }
  [[nodiscard]] const Table& denied() const { return denied_; }
  [[nodiscard]] std::size_t allowed_entries() const;
  // How many permission identifiers, label patterns and URL patterns resolution parsed.
  struct Parsed {
    std::size_t permissions = 0;
    std::size_t label_patterns = 0;
    std::size_t url_patterns = 0;
  };
  [[nodiscard]] const Parsed& parsed() const { return parsed_; }

 private:
  Authority() = default;

  Table allowed_;
  Table denied_;
  Parsed parsed_;
};

// The resolved authority, or, when the capabilities did not resolve, the failure's one line on
// standard error and the context's failure status: the application never runs with an authority
// that refuses every command.
[[nodiscard]] std::shared_ptr<const Authority> authority_or_exit(Result<Authority, ContextError> resolved);

// The compiled-in capabilities resolved once per process, through authority_or_exit.
[[nodiscard]] std::shared_ptr<const Authority> compiled_authority();

}  // namespace orlume::context
