#pragma once
// Answers every request on the application's own asset origin from the embedded table: the path
// with its fallbacks, the content type, and the content security policy of HTML pages.

#include <string>
#include <string_view>

#include "orlume/context/asset_table.hpp"
#include "orlume/platform/assets.hpp"

namespace orlume::context {

// By the file's signature where one is recognised (never for SVG), else by the last "."-separated
// piece of the requested path.
[[nodiscard]] std::string content_type(std::string_view requested_path, std::string_view body);

// "/a%20b/" -> "a b"; "" -> "index.html": the key without its leading "/", percent-decoded, with
// invalid UTF-8 sequences as U+FFFD.
[[nodiscard]] std::string request_key(std::string_view uri);

class AssetServer final : public platform::AssetProvider {
 public:
  AssetServer(AssetTable table, std::string policy) : table_(table), policy_(std::move(policy)) {}

  [[nodiscard]] platform::AssetResponse serve(const platform::AssetRequest& request) const override;
  // The same for a bare URI.
  [[nodiscard]] platform::AssetResponse serve_uri(std::string_view uri) const;

  [[nodiscard]] const AssetTable& table() const { return table_; }

 private:
  AssetTable table_;
  std::string policy_;
};

}  // namespace orlume::context
