// Runs the built orlume-probe's `acl` and `asset` verbs as a real process and checks their lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_builder.hpp"
#include "orlume/context/embedded_assets.hpp"
#include "orlume/context/product.hpp"
#include "orlume/testing/programs.hpp"

namespace {

using orlume::context::product::kAssetOrigin;
using orlume::context::product::kWebGameDomain;
using orlume::testing::probe;
using orlume::testing::ProbeRun;

// Gives back the lines that begin with the prefix, each ended by a line feed even if the last one
// had none. A test that compares the result with one line therefore also fails when that line is
// printed twice.
std::string lines_starting(const std::string& out, const std::string& prefix) {
  std::string found;
  for (std::size_t at = 0; at < out.size();) {
    const auto end = out.find('\n', at);
    // On a last line without a line feed, end is npos and the length passed exceeds what remains;
    // substr stops at the end of the text, and the step below then ends the loop.
    const std::string line = out.substr(at, end - at);
    if (line.starts_with(prefix)) found += line + "\n";
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return found;
}

TEST(ProbeAcl, PrintsAllowedOrTheRefusalText) {
  const std::string main = std::string(kAssetOrigin) + "/index.html";
  const std::string checkout = std::string(kAssetOrigin) + "/checkout.html";
  const std::string game = "https://jam." + std::string(kWebGameDomain) + "/g/12/";
  const std::string staging_game = "https://jam.staging." + std::string(kWebGameDomain) + "/gt/12/";
  // Label, address and command all count. web-game-3 may call desktop_web_game_window from a game
  // page on the web game domain or its staging host, but not from jam.example or the main page.
  // The --window case shows that a view inside the main window, even at the main page's address,
  // does not gain the main view's commands.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"acl", "main", main, "desktop_catalog"}, "allowed\n"},
      {{"acl", "web-game-3", main, "desktop_catalog"}, "Command desktop_catalog not allowed by ACL\n"},
      {{"acl", "web-game-3", game, "desktop_web_game_window"}, "allowed\n"},
      {{"acl", "web-game-3", staging_game, "desktop_web_game_window"}, "allowed\n"},
      {{"acl", "web-game-3", "https://jam.example/g/12/", "desktop_web_game_window"},
       "Command desktop_web_game_window not allowed by ACL\n"},
      {{"acl", "web-game-3", main, "desktop_web_game_window"},
       "Command desktop_web_game_window not allowed by ACL\n"},
      {{"acl", "purchase-1", checkout, "desktop_purchase_message"}, "allowed\n"},
      {{"acl", "main", main, "desktop_purchase_message"},
       "Command desktop_purchase_message not allowed by ACL\n"},
      {{"acl", "web-game-3", game, "desktop_purchase_message"},
       "Command desktop_purchase_message not allowed by ACL\n"},
      {{"acl", "--window", "main", "sparks-checkout", main, "desktop_catalog"},
       "Command desktop_catalog not allowed by ACL\n"},
      {{"acl", "main", main}, ""},
  };
  for (const auto& c : cases) {
    const ProbeRun run = probe(c.args);
    EXPECT_EQ(run.out, c.out) << c.args.back();
    // A refusal is still an answer and ends with status 0; only the case that lacks a command,
    // marked by its empty expected output, must end with status 2.
    EXPECT_EQ(run.status, c.out.empty() ? 2 : 0) << c.args.back();
  }
}

// Three of these commands are allowed to some other view in the cases above, so their refusal here
// comes from the calling view and its page, not from an unknown command.
TEST(ProbeAcl, TheCheckoutViewMayCallNothing) {
  for (const char* command : {"desktop_catalog", "desktop_connect", "desktop_purchase_message",
                              "plugin:event|listen", "plugin:app|version", "desktop_web_game_window"}) {
    EXPECT_EQ(probe({"acl", "--window", "main", "sparks-checkout", "https://pay.example/c", command}).out,
              "Command " + std::string(command) + " not allowed by ACL\n");
  }
}

TEST(ProbeAsset, AnswersTheMainPageWithItsPolicyAndHashes) {
  const ProbeRun run = probe({"asset", "/"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto table = orlume::context::embedded_assets();
  std::string hashes;
  // Each hash is led by a space, so the joined text fits directly after 'self' in the policy. The
  // search below also fixes their order to that of the embedded table.
  for (const auto& hash : table.global_hashes) hashes += " " + std::string(hash.text);
  EXPECT_EQ(lines_starting(run.out, "status "), "status 200\n");
  EXPECT_EQ(lines_starting(run.out, "content-type "), "content-type text/html\n");
  EXPECT_NE(run.out.find("script-src 'self'" + hashes + ";"), std::string::npos) << run.out;
  // The expected hash is computed from the embedded page itself, so the verb has to serve exactly
  // the text the table holds.
  const std::string index = table.get("/index.html").value_or("");
  EXPECT_EQ(lines_starting(run.out, "sha256 "),
            "sha256 " + orlume::context::generator::sha256_hex(index) + "\n");
  // Unknown pages and names in another case fall back to the main page.
  for (const char* path : {"/store/game-7", "/INDEX.HTML", ""})
    EXPECT_EQ(probe({"asset", path}).out, run.out) << path;
}

TEST(ProbeAsset, ServesScriptsWithoutAPolicy) {
  const auto table = orlume::context::embedded_assets();
  const std::string script = table.get("/checkout.js").value_or("");
  // The query must not keep the path from finding /checkout.js in the table.
  const ProbeRun run = probe({"asset", "/checkout.js?v=1"});
  // The whole output is compared here, not chosen lines, so any further header, a policy among
  // them, would fail the test.
  EXPECT_EQ(run.out, "status 200\ncontent-type text/javascript\nheader Access-Control-Allow-Origin: " +
                         std::string(kAssetOrigin) + "\nsha256 " +
                         orlume::context::generator::sha256_hex(script) + "\n");
}

}  // namespace
