// The shipped page set by role: every embedded file plays exactly one role, each role ships its
// number of files, and the asset origin serves each with the role's content type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "orlume/context/asset_server.hpp"
#include "orlume/context/content_security_policy.hpp"
#include "orlume/context/embedded_assets.hpp"

namespace orlume::context {
namespace {

// A role's files: paths beginning with `prefix` and ending with `suffix`, or exactly `prefix` when
// `suffix` is empty.
struct Role {
  std::string_view name;
  std::string_view prefix;
  std::string_view suffix;
  std::size_t count;
  std::string_view type;

  // An empty suffix asks for the exact path; otherwise both ends must match.
  [[nodiscard]] bool holds(std::string_view path) const {
    if (suffix.empty()) return path == prefix;
    // The strict size comparison demands at least one character between prefix and suffix, and
    // keeps the two from overlapping. "/assets/index-.js" has 17 characters, exactly 14 + 3, so it
    // is refused.
    return path.size() > prefix.size() + suffix.size() && path.starts_with(prefix) && path.ends_with(suffix);
  }
};

// Roles may share a prefix as long as the suffix tells them apart, as the script and stylesheet of
// the main page do. The counts add up to 61, so a file added to or removed from the page set needs
// its row changed here too.
constexpr Role kRoles[] = {
    {"main page", "/index.html", "", 1, "text/html"},
    {"the product icon every window shows", "/orlume-games.svg", "", 1, "image/svg+xml"},
    {"main page script", "/assets/index-", ".js", 1, "text/javascript"},
    {"main page stylesheet", "/assets/index-", ".css", 1, "text/css"},
    {"update backdrop module", "/assets/update-film-", ".js", 1, "text/javascript"},
    {"checkout surface page", "/checkout.html", "", 1, "text/html"},
    {"checkout surface script", "/checkout.js", "", 1, "text/javascript"},
    {"checkout surface stylesheet", "/checkout.css", "", 1, "text/css"},
    {"fonts", "/assets/geist-", ".woff2", 11, "font/woff2"},
    {"mod pictures", "/mods/", ".jpg", 3, "image/jpeg"},
    {"the moddable game's picture", "/mods/", ".png", 1, "image/png"},
    {"idea starter pictures", "/assets/", ".webp", 10, "image/webp"},
    {"jam pictures", "/assets/jam-", ".jpg", 8, "image/jpeg"},
    {"brand and press pictures", "/assets/brand-", ".jpg", 9, "image/jpeg"},
    {"product logos", "/assets/brand-", ".svg", 2, "image/svg+xml"},
    {"halftone illustrations", "/assets/halftone-", ".svg", 8, "image/svg+xml"},
    {"update backdrop still", "/assets/update-flowers-", ".jpg", 1, "image/jpeg"},
};

// Checks both directions: the count per file finds one with no role or with two, and the totals
// per role find missing or surplus files.
TEST(EmbeddedAssetRoles, EveryFilePlaysOneRoleAndEveryRoleShipsItsFiles) {
  const AssetTable table = embedded_assets();
  std::map<std::string_view, std::size_t> found;
  for (const auto& entry : table.files.entries) {
    const auto roles = std::ranges::count_if(kRoles, [&](const Role& role) { return role.holds(entry.key); });
    EXPECT_EQ(roles, 1) << entry.key;
    // Adds to each role that holds the file, so a file with two roles raises both totals.
    for (const Role& role : kRoles) found[role.name] += role.holds(entry.key) ? 1 : 0;
  }
  for (const Role& role : kRoles) EXPECT_EQ(found[role.name], role.count) << role.name;
}

TEST(EmbeddedAssetRoles, EachFileIsServedWithItsRolesContentType) {
  const AssetTable table = embedded_assets();
  const AssetServer server(table, content_security_policy());
  for (const auto& entry : table.files.entries) {
    const auto role = std::ranges::find_if(kRoles, [&](const Role& r) { return r.holds(entry.key); });
    // Without this skip a file of no role would dereference the end iterator below.
    if (role == std::end(kRoles)) continue;  // reported by the test above
    const auto response = server.serve_uri("orlume://localhost" + std::string(entry.key));
    EXPECT_EQ(response.status, 200) << entry.key;
    EXPECT_EQ(response.content_type, role->type) << entry.key;
    // The table's answer is an optional, so a missing file would compare unequal to any body.
    EXPECT_EQ(response.body, table.get(entry.key)) << entry.key;
  }
}

// "stem-XXXXXXXX.ext": the 8-character content hash of letters, digits, "_" and "-".
bool content_hashed(std::string_view name) {
  // The last dot begins the extension, and the hash is found by counting back from it. Searching
  // for the last "-" would not do, since the hash may contain one itself.
  const auto dot = name.rfind('.');
  // At least one stem character, the "-" and eight hash characters must precede the dot, hence 10.
  // In "index-AbCd_-12.js" the dot is at 14, the separator at 5 and the hash runs from 6 to 13.
  // The length test comes first, so the index cannot wrap.
  if (dot == std::string_view::npos || dot < 10 || name[dot - 9] != '-') return false;
  return std::ranges::all_of(name.substr(dot - 8, 8), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

TEST(EmbeddedAssetRoles, TheMainPageApplicationsFilesCarryContentHashedNames) {
  const AssetTable table = embedded_assets();
  for (const auto& entry : table.files.entries) {
    if (!entry.key.starts_with("/assets/")) continue;
    // Drops the eight characters of "/assets/", leaving the bare file name.
    EXPECT_TRUE(content_hashed(entry.key.substr(8))) << entry.key;
  }
}

}  // namespace
}  // namespace orlume::context
