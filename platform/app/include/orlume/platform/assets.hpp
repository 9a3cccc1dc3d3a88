#pragma once
// What a backend serves on the application's own URI scheme: the application supplies a provider
// (the embedded asset table); the backend hands it every request of its own web views.

#include <string>
#include <utility>
#include <vector>

namespace orlume::platform {

struct AssetRequest {
  std::string uri;   // the whole request URI
  std::string path;  // the part after the origin, cut at the first "?" or "#" ("/" at least)
};

struct AssetResponse {
  int status = 200;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

class AssetProvider {
 public:
  virtual ~AssetProvider() = default;
  // Called on a worker thread, possibly for several requests at once.
  [[nodiscard]] virtual AssetResponse serve(const AssetRequest& request) const = 0;
};

}  // namespace orlume::platform
