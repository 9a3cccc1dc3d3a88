/*
 * Assembles the application's configuration and package details from the product constants, the
 * security policy and the capabilities. The version text goes through a strict semantic-version
 * parser, and the permission names are checked for form, so a bad constant is reported as an error
 * before the configuration is used. Both builders parse the version on their own and do not depend
 * on each other.
 */
#include "orlume/context/configuration.hpp"

#include <algorithm>
#include <charconv>

#include "orlume/context/content_security_policy.hpp"
#include "orlume/context/product.hpp"

namespace orlume::context {

// The reverse of parse_semantic_version: the hyphen and plus are not stored in the fields, so they
// are added back only for parts that are present.
std::string SemanticVersion::text() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre.empty()) out += "-" + pre;
  if (!build.empty()) out += "+" + build;
  return out;
}

namespace {

// from_chars stops at the first character that is not a digit, so the end must be compared too:
// "3.4" or "3x" is refused. "0" is valid but "01" is not, and a number beyond 64 bits comes back
// as an error.
Result<std::uint64_t, std::string> version_number(std::string_view part) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || error != std::errc{} || end != part.data() + part.size() ||
      (part.size() > 1 && part[0] == '0'))
    return fail("invalid version number `" + std::string(part) + "`");
  return value;
}

// Accepts dot-separated parts of ASCII letters, digits and hyphens, such as "rc.1".
bool valid_identifiers(std::string_view text) {
  if (text.empty()) return false;
  // The loop has no end condition, so that the piece after a last dot is examined as well: "rc."
  // leaves an empty part and is refused.
  for (std::string_view rest = text;;) {
    const auto dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    const auto ok = [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    };
    if (part.empty() || !std::ranges::all_of(part, ok)) return false;
    if (dot == std::string_view::npos) return true;
    rest.remove_prefix(dot + 1);
  }
}

}  // namespace

// Peels the text from the right: build metadata, then pre-release, then the three numbers.
// "1.2.3-rc.1+b5" gives build "b5", pre-release "rc.1" and core "1.2.3".
Result<SemanticVersion, std::string> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  std::string_view core = text;
  // The plus has to be handled before the hyphen, because build metadata may contain hyphens: in
  // "1.0.0+a-b" there is no pre-release.
  if (const auto plus = core.find('+'); plus != std::string_view::npos) {
    version.build = core.substr(plus + 1);
    if (!valid_identifiers(version.build))
      return fail("invalid build metadata in `" + std::string(text) + "`");
    core = core.substr(0, plus);
  }
  // The first hyphen divides, so "1.0.0-rc-1" keeps "rc-1" whole.
  if (const auto dash = core.find('-'); dash != std::string_view::npos) {
    version.pre = core.substr(dash + 1);
    if (!valid_identifiers(version.pre)) return fail("invalid pre-release in `" + std::string(text) + "`");
    core = core.substr(0, dash);
  }
  const auto first = core.find('.');
  const auto second = first == std::string_view::npos ? first : core.find('.', first + 1);
  if (second == std::string_view::npos) return fail("`" + std::string(text) + "` is not MAJOR.MINOR.PATCH");
  version.major = ORLUME_TRY(version_number(core.substr(0, first)));
  // For "1.0.14" the dots are at 1 and 3, so this takes one character from 2, "0", and the patch
  // is "14". A fourth number would end up in the patch text and be refused there.
  version.minor = ORLUME_TRY(version_number(core.substr(first + 1, second - first - 1)));
  version.patch = ORLUME_TRY(version_number(core.substr(second + 1)));
  return version;
}

// The first step that fails returns its error and no partial configuration is handed out.
Result<Configuration, ContextError> build_configuration() {
  auto development_url = url::Url::parse("http://localhost:1420/");
  if (!development_url) return fail(ContextError{"the development URL does not parse"});
  auto version = parse_semantic_version(product::kVersion);
  if (!version) return fail(ContextError{version.error()});
  Configuration config{
      .product_name = std::string(product::kName),
      .version = std::string(product::kVersion),
      .identifier = std::string(product::kBundleIdentifier),
      .content_security_policy = content_security_policy(),
      .development_content_security_policy = std::nullopt,
      .capabilities = capabilities(),
      .asset_protocol = false,
      .asset_protocol_scope = {},
      .development_url = std::move(*development_url),
      .frontend_dist = "../frontend/dist",
      .icons = {"../icons/production/icon.png", "../icons/production/icon.icns",
                "../icons/production/icon.ico"},
      .plugins = {},
  };
  config.plugins.push_back(PluginSetting{
      "updater", json::Value::object({
                     {"pubkey", json::Value::string("")},
                     {"requireSignedVersion", json::Value::boolean(true)},
                     {"windows", json::Value::object({{"installMode", json::Value::string("passive")}})},
                 })});
  // Tests only how the identifiers are written. That each one names an existing permission is
  // established by Authority::resolve.
  for (const auto& capability : config.capabilities) {
    for (const auto& identifier : capability.permissions) {
      auto parsed = parse_permission_identifier(identifier);
      if (!parsed) return fail(ContextError{parsed.error()});
    }
  }
  return config;
}

// Unlike the configuration, which keeps the version as text, the package details hold it parsed.
Result<PackageInfo, ContextError> build_package_info() {
  auto version = parse_semantic_version(product::kVersion);
  if (!version) return fail(ContextError{version.error()});
  return PackageInfo{std::string(product::kName), std::move(*version), "", "",
                     std::string(product::kPackageName)};
}

// Decided by the ending of the identifier alone; anything without ".staging" at its end counts as
// production.
std::string_view release_channel(std::string_view identifier) {
  return identifier.ends_with(".staging") ? "staging" : "production";
}

}  // namespace orlume::context
