#include "orlume/context/asset_server.hpp"

#include <array>

#include "orlume/context/content_security_policy.hpp"
#include "orlume/core/utf8.hpp"

namespace orlume::context {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "scheme://host/..." -> "scheme://host"; a text without "://" has no origin.
std::string_view origin_of(std::string_view uri) {
  const auto scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const auto end = uri.find_first_of("/?#", scheme_end + 3);
  return uri.substr(0, end);
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  return lossy_utf8(bytes);
}

std::string request_key(std::string_view uri) {
  uri = uri.substr(0, uri.find_first_of("?#"));
  uri.remove_prefix(origin_of(uri).size());
  if (uri.ends_with('/')) uri.remove_suffix(1);
  std::string path = percent_decode_lossy(uri);
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

platform::AssetResponse AssetServer::serve(const platform::AssetRequest& request) const {
  return serve_uri(request.uri);
}

platform::AssetResponse AssetServer::serve_uri(std::string_view uri) const {
  const std::string path = request_key(uri);
  const std::array<std::string, 4> candidates = {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                                 "/index.html"};
  platform::AssetResponse response;
  const std::string origin(origin_of(uri));
  for (const auto& key : candidates) {
    auto body = table_.get(key);
    if (!body) continue;
    response.content_type = content_type(path, *body);
    if (key.ends_with(".html")) {
      std::vector<std::string_view> hashes;
      const auto listed = table_.script_hashes(key);
      for (const auto& hash : listed) hashes.push_back(hash.text);
      response.headers.emplace_back("Content-Security-Policy", policy_with_script_hashes(policy_, hashes));
      response.body = lossy_utf8(*body);
    } else {
      response.body = std::move(*body);
    }
    response.headers.emplace_back("Access-Control-Allow-Origin", origin);
    return response;
  }
  response.status = 500;
  response.content_type = "text/plain";
  response.body = "failed to serve the asset " + path + ": not even the main page is embedded";
  response.headers.emplace_back("Access-Control-Allow-Origin", origin);
  return response;
}

}  // namespace orlume::context
