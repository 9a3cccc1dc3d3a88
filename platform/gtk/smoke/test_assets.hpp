/*
 * Answers asset requests from a table held in memory, filled at construction and only read after
 * that.
 */
#pragma once
// A small asset table for tests: path -> content type and bytes. Unknown paths answer 404.

#include <map>
#include <string>

#include "orlume/platform/assets.hpp"

namespace orlume::platform::gtk::smoke {

class TestAssets final : public AssetProvider {
 public:
  struct File {
    std::string content_type;
    std::string body;
  };
  explicit TestAssets(std::map<std::string, File> files) : files_(std::move(files)) {}

  AssetResponse serve(const AssetRequest& request) const override {
    // Only the exact path "/" is mapped, so the start page's key must be "/index.html"; "/docs/"
    // is looked up as it stands.
    std::string path = request.path == "/" ? "/index.html" : request.path;
    auto found = files_.find(path);
    if (found == files_.end()) return AssetResponse{404, "text/plain", {}, "no asset " + path};
    // no-store keeps HTTP caches from answering a later request with an old body.
    return AssetResponse{
        200, found->second.content_type, {{"Cache-Control", "no-store"}}, found->second.body};
  }

 private:
  std::map<std::string, File> files_;
};

}  // namespace orlume::platform::gtk::smoke
