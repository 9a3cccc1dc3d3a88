// The generated table against the front end's build output it was made from.

#include "orlume/context/embedded_assets.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "orlume/context/asset_server.hpp"
#include "orlume/context/content_security_policy.hpp"

namespace orlume::context {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the comparisons and digests need. A file
// that cannot be opened reads as an empty string.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Gives path and content pairs keyed like the table, with a leading "/" and forward slashes.
// Directory iteration has no fixed order, so the list is sorted by path; the script hash test
// relies on that order.
std::vector<std::pair<std::string, std::string>> dist_files() {
  std::vector<std::pair<std::string, std::string>> files;
  const fs::path dist = ORLUME_FRONTEND_DIST;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (entry.is_regular_file())
      files.emplace_back("/" + fs::relative(entry.path(), dist).generic_string(), read(entry.path()));
  }
  std::ranges::sort(files);
  return files;
}

TEST(EmbeddedAssets, HoldEveryBuiltFileUnderItsExactPath) {
  const AssetTable table = embedded_assets();
  const auto files = dist_files();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(table.files.entries.size(), files.size());
  // One displacement for each five files, rounded up: 61 files give 65 / 5 = 13.
  EXPECT_EQ(table.files.displacements.size(), (files.size() + 4) / 5);
  for (const auto& [path, bytes] : files) {
    EXPECT_EQ(table.get(path), bytes) << path;
    std::string upper = path;
    // The inner cast is needed because std::toupper is undefined for negative values, which a
    // plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != path) {
      EXPECT_FALSE(table.get(upper).has_value()) << upper;
    }
    // A lookup without the leading "/" must miss, so the table does not normalise paths.
    EXPECT_FALSE(table.get(path.substr(1)).has_value()) << path;
  }
  for (const char* page : {"/index.html", "/checkout.html", "/checkout.js", "/checkout.css"})
    EXPECT_TRUE(table.get(page).has_value()) << page;
}

// Returns the raw digest bytes, not hex, so that the result compares directly with what
// digest_named_by decodes.
std::string sha256(std::string_view bytes) {
  std::string digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return digest;
}

// The digest a policy source names: "'sha256-" + standard, padded Base64 + "'"; none otherwise.
std::optional<std::string> digest_named_by(std::string_view source) {
  constexpr std::string_view prefix = "'sha256-", suffix = "'";
  if (!source.starts_with(prefix) || !source.ends_with(suffix)) return std::nullopt;
  // The subtraction cannot wrap: the prefix ends in "-" and the suffix is a quote, so a source
  // passing both tests has at least nine characters.
  const std::string base64(source.substr(prefix.size(), source.size() - prefix.size() - suffix.size()));
  std::string digest(crypto_hash_sha256_BYTES, '\0');
  std::size_t size = 0;
  const char* end = nullptr;
  // With an end pointer given, the decoder may stop early at a character outside the alphabet and
  // still report success. The end must therefore be the end of the text, and the size must be the
  // full digest, or a truncated hash would be accepted.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(digest.data()), digest.size(), base64.c_str(),
                        base64.size(), nullptr, &size, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != base64.c_str() + base64.size() || size != digest.size())
    return std::nullopt;
  return digest;
}

TEST(EmbeddedAssets, ScriptHashesAreTheDigestsOfTheServedScripts) {
  const AssetTable table = embedded_assets();
  std::vector<std::string> scripts;
  for (const auto& [path, bytes] : dist_files()) {
    if (path.ends_with(".js")) scripts.push_back(bytes);
  }
  // Stops the test on a mismatch, because the loop below uses the same index for both lists.
  ASSERT_EQ(table.global_hashes.size(), scripts.size());
  for (std::size_t i = 0; i < scripts.size(); ++i)
    EXPECT_EQ(digest_named_by(table.global_hashes[i].text), sha256(scripts[i]))
        << table.global_hashes[i].text;
  // The main page has an entry with an empty list, which differs from having no entry: find gives
  // a null pointer for the latter.
  EXPECT_EQ(table.page_hashes.entries.size(), 2u);
  ASSERT_NE(table.page_hashes.find("/index.html"), nullptr);
  EXPECT_TRUE(table.page_hashes.find("/index.html")->empty());

  AssetServer server(table, content_security_policy());
  const auto main = server.serve_uri("orlume://localhost/");
  // Stays empty when the header or the directive is missing, so the final comparison then fails.
  std::string script_src;
  for (const auto& [name, value] : main.headers) {
    if (name != "Content-Security-Policy") continue;
    // Parses the policy and writes back the one directive, so the comparison does not depend on
    // the directives around it.
    for (const auto& directive : parse_policy(value)) {
      if (directive.name == "script-src") script_src = write_policy(std::span(&directive, 1));
    }
  }
  // The order counts too: 'self' first, then the global hashes in table order, separated by single
  // spaces.
  std::string wanted = "script-src 'self'";
  for (const auto& hash : table.global_hashes) wanted += " " + std::string(hash.text);
  EXPECT_EQ(script_src, wanted);
}

}  // namespace
}  // namespace orlume::context
