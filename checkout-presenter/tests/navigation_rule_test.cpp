/*
 * Builds a real folder tree with symbolic links in a temporary directory and checks which URLs
 * navigation_allowed lets load from it. The folder is first resolved through a link by
 * resolve_assets, and the resolved path is then the base of the file URLs and the limit they are
 * tested against.
 */
#include "orlume/checkout_presenter/navigation_rule.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "orlume/testing/temp_dir.hpp"

namespace orlume::checkout_presenter {
namespace {

namespace fs = std::filesystem;

TEST(NavigationRule, OnlyFilesInsideTheResolvedFolderLoad) {
  orlume::testing::TempDir temp;
  fs::path assets = temp.make_dir("checkout-frontend");
  std::ofstream(assets / "checkout.html") << "page";
  std::ofstream(assets / "other page.html") << "page";
  std::ofstream(temp.path() / "outside.html") << "outside";
  // This link's own path lies inside the folder but its target does not, so a check on the path
  // text alone would let it through.
  fs::create_symlink(temp.path() / "outside.html", assets / "escape.html");
  fs::create_directory_symlink(assets, temp.path() / "linked-assets");
  fs::path resolved = resolve_assets(temp.path() / "linked-assets");
  // Stops the test on failure, since the URLs below are built from this path and would prove
  // nothing.
  ASSERT_EQ(resolved, fs::canonical(assets));

  std::string in = "file://" + resolved.string();
  struct Case {
    std::string url;
    bool allowed;
    const char* why;
  } cases[] = {
      {in + "/checkout.html", true, "the page"},
      {in + "/checkout.html#top", true, "the page with a fragment"},
      {in + "/other%20page.html", true, "another file in the folder"},
      {in + "/missing.html", true, "a file in the folder that does not exist yet"},
      {"file://localhost" + resolved.string() + "/checkout.html", true, "localhost"},
      {in, false, "the folder itself"},
      {in + "/", false, "the folder with a slash"},
      {in + "/escape.html", false, "a link inside that resolves outside"},
      {in + "/../outside.html", false, "climbing out"},
      {in + "/%2e%2e/outside.html", false, "climbing out percent-encoded"},
      {"file://" + temp.path().string() + "/outside.html", false, "a file elsewhere"},
      {"file://" + resolved.string() + "-other/checkout.html", false, "a sibling folder sharing the prefix"},
      {"file://server" + resolved.string() + "/checkout.html", false, "another host"},
      {"https://example.com/", false, "the network"},
      {"about:blank", false, "about:blank"},
      {"data:text/html,hi", false, "data"},
      {"not a url", false, "no URL"},
  };
  // The sibling case needs a comparison by whole path parts: "checkout-frontend-other" begins with
  // the folder's name as text, yet is another folder.
  for (const auto& c : cases)
    EXPECT_EQ(navigation_allowed(c.url, resolved), c.allowed) << c.why << ": " << c.url;
}

}  // namespace
}  // namespace orlume::checkout_presenter
