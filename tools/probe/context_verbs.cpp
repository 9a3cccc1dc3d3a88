// `asset` and `acl`: the application context as start-up builds it (on its own thread, from the
// embedded asset table), asked what a web view would be served and whether a call would pass.

#include <iostream>
#include <string>

#include "asset_builder.hpp"
#include "orlume/context/asset_server.hpp"
#include "orlume/context/context.hpp"
#include "orlume/context/embedded_assets.hpp"
#include "verbs.hpp"

namespace orlume::probe {

namespace {

// "/x" and "" are paths on the asset origin; anything with "://" is a whole request URI.
std::string request_uri(std::string_view path) {
  if (path.find("://") != std::string_view::npos) return std::string(path);
  return std::string(context::product::kAssetOrigin) + std::string(path);
}

}  // namespace

int asset_verb(std::span<const std::string_view> args) {
  if (args.size() != 1) return usage("asset takes one PATH");
  const context::ApplicationContext built = context::context_or_exit(context::embedded_assets());
  const context::AssetServer server(built.assets, built.config.content_security_policy);
  const platform::AssetResponse response = server.serve_uri(request_uri(args[0]));
  std::cout << "status " << response.status << '\n' << "content-type " << response.content_type << '\n';
  for (const auto& [name, value] : response.headers) std::cout << "header " << name << ": " << value << '\n';
  std::cout << "sha256 " << context::generator::sha256_hex(response.body) << '\n';
  return 0;
}

int acl_verb(std::span<const std::string_view> args) {
  std::string window;
  if (args.size() >= 2 && args[0] == "--window") {
    window = args[1];
    args = args.subspan(2);
  }
  if (args.size() != 3) return usage("acl takes LABEL URL COMMAND");
  const context::ApplicationContext built = context::context_or_exit(context::embedded_assets());
  const platform::Caller caller{std::string(args[0]), window.empty() ? std::string(args[0]) : window,
                                std::string(args[1]), 1};
  auto verdict = built.command_authority->check(caller, args[2]);
  std::cout << (verdict ? std::string("allowed") : verdict.error()) << '\n';
  return 0;
}

}  // namespace orlume::probe
