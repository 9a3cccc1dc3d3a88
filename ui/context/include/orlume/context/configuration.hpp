#pragma once
// The application's whole configuration, compiled in: identity, the security settings of its web
// views, the permission sets, the inputs of the build step and the updater's settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/context/capabilities.hpp"
#include "orlume/context/error.hpp"
#include "orlume/core/json/value.hpp"
#include "orlume/core/result.hpp"
#include "orlume/core/url.hpp"

namespace orlume::context {

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre;    // after "-", or empty
  std::string build;  // after "+", or empty

  [[nodiscard]] std::string text() const;
  bool operator==(const SemanticVersion&) const = default;
};

// "MAJOR.MINOR.PATCH[-PRE][+BUILD]": numbers without leading zeros, identifiers of [0-9A-Za-z-].
[[nodiscard]] Result<SemanticVersion, std::string> parse_semantic_version(std::string_view text);

struct PackageInfo {
  std::string name;
  SemanticVersion version;
  std::string authors;
  std::string description;
  std::string package_name;
};

struct PluginSetting {
  std::string name;
  json::Value value;
};

struct Configuration {
  std::string product_name;
  std::string version;
  std::string identifier;  // reverse DNS; a staging build's ends in ".staging"
  // No window and no tray icon is declared: start-up creates them in code.
  std::string content_security_policy;
  std::optional<std::string> development_content_security_policy;  // none: the same policy
  std::vector<Capability> capabilities;
  bool asset_protocol = false;  // local files through the asset protocol: off
  std::vector<std::string> asset_protocol_scope;
  url::Url development_url;
  std::string frontend_dist;  // relative to the desktop application's source folder
  std::vector<std::string> icons;
  std::vector<PluginSetting> plugins;
};

// Builds the record from its constants; a value that does not parse is an error.
[[nodiscard]] Result<Configuration, ContextError> build_configuration();
[[nodiscard]] Result<PackageInfo, ContextError> build_package_info();

// "staging" for an identifier ending in ".staging", else "production".
[[nodiscard]] std::string_view release_channel(std::string_view identifier);

}  // namespace orlume::context
