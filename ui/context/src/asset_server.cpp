/*
 * Turns a request address into an embedded asset and its response headers. The address is reduced
 * to a table key, then tried as given, as a page, as a folder with its own index, and finally as
 * the main page, so an unknown route of the page's own router still gets a document. An HTML page
 * is sent with a policy that carries its script hashes.
 */
#include "orlume/context/asset_server.hpp"

#include <array>

#include "orlume/context/content_security_policy.hpp"
#include "orlume/core/percent_encoding.hpp"
#include "orlume/core/utf8.hpp"

namespace orlume::context {

namespace {

// "scheme://host/..." -> "scheme://host"; a text without "://" has no origin.
std::string_view origin_of(std::string_view uri) {
  const auto scheme_end = uri.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const auto end = uri.find_first_of("/?#", scheme_end + 3);
  return uri.substr(0, end);
}

}  // namespace

std::string request_key(std::string_view uri) {
  // The query is cut before decoding, so an escaped "%3F" in a file name stays part of the path.
  uri = uri.substr(0, uri.find_first_of("?#"));
  uri.remove_prefix(origin_of(uri).size());
  if (uri.ends_with('/')) uri.remove_suffix(1);
  std::string path = lossy_utf8(percent::decode(uri));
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
    // A stream that fails to decode also gives no body, so the search moves on to the next
    // candidate.
    if (!body) continue;
    // The type follows the requested path, not the candidate that was found; the body's own
    // signature usually decides first.
    response.content_type = content_type(path, *body);
    // The test is on the candidate, so the main page sent for an unknown route gets the hashes
    // listed for "/index.html".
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
  // Reached only if the last candidate, the main page, yields nothing either.
  response.status = 500;
  response.content_type = "text/plain";
  response.body = "failed to serve the asset " + path + ": not even the main page is embedded";
  response.headers.emplace_back("Access-Control-Allow-Origin", origin);
  return response;
}

}  // namespace orlume::context
