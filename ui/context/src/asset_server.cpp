#include "orlume/context/asset_server.hpp"

#include <array>

#include "orlume/context/content_security_policy.hpp"

namespace orlume::context {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the valid UTF-8 sequence at the front of text, or 0.
std::size_t valid_sequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = valid_sequence(bytes);
    if (length == 0) {
      out += "\xef\xbf\xbd";
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }
  return out;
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
  return utf8_lossy(bytes);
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
      response.body = utf8_lossy(*body);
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
