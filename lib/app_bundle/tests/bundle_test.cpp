/*
 * Runs tables of executable paths through bundle_of and helper_executable and compares the answers
 * as text. The first table fixes which paths count as lying in an application bundle. The second
 * shows how the daemon's path follows from that answer: inside a nested helper bundle when there
 * is one, beside the executable when there is none. The paths are plain strings and no files are
 * created for them.
 */
#include "orlume/app_bundle/bundle.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orlume::app_bundle {
namespace {

constexpr environment::Environment production = environment::Environment::Production;
constexpr environment::Environment staging = environment::Environment::Staging;

// An empty bundle means that the path must be answered with no bundle at all.
struct BundleCase {
  const char* executable;
  std::optional<std::string> bundle;
  const char* why;
};

// The folder names are matched exactly, case included, and the app folder needs a name before its
// extension. So "/x.y.app" counts, while ".app" alone does not. Doubled separators, a "." step and
// a trailing slash disappear from the answer.
TEST(BundleOf, FindsTheBundleOnlyThroughMacOsContentsAndAnAppFolder) {
  const BundleCase cases[] = {
      {"/Applications/Orlume Games.app/Contents/MacOS/Orlume", "/Applications/Orlume Games.app", "installed"},
      {"/Applications/Orlume.app/Contents/MacOS/Orlume", "/Applications/Orlume.app", "earlier name"},
      {"Orlume.app/Contents/MacOS/Orlume", "Orlume.app", "relative path"},
      {"/Applications//Orlume.app/./Contents/MacOS/Orlume/", "/Applications/Orlume.app", "extra separators"},
      {"/x.y.app/Contents/MacOS/Orlume", "/x.y.app", "last dot decides the extension"},
      {"/usr/local/bin/Orlume", std::nullopt, "plain folder"},
      {"/Applications/Orlume.app/contents/MacOS/Orlume", std::nullopt, "lower-case contents"},
      {"/Applications/Orlume.app/Contents/macos/Orlume", std::nullopt, "lower-case macos"},
      {"/Applications/Orlume.APP/Contents/MacOS/Orlume", std::nullopt, "capital extension"},
      {"/Applications/.app/Contents/MacOS/Orlume", std::nullopt, "a name that only starts with a dot"},
      {"/Applications/Orlume.apps/Contents/MacOS/Orlume", std::nullopt, "other extension"},
      {"/Applications/Orlume/Contents/MacOS/Orlume", std::nullopt, "no extension"},
      {"/Contents/MacOS/Orlume", std::nullopt, "the root has no name"},
      {"Contents/MacOS/Orlume", std::nullopt, "the empty parent has no name"},
      {"MacOS/Orlume", std::nullopt, "too few parents"},
      {"Orlume", std::nullopt, "no parents"},
      {"", std::nullopt, "empty path"},
      {"/Applications/Orlume.app/Contents/MacOS/../Orlume", std::nullopt, "parent folder step"},
  };
  for (const auto& c : cases) {
    const auto bundle = bundle_of(c.executable);
    if (c.bundle) {
      // Stops the test here, since the next line dereferences the optional.
      ASSERT_TRUE(bundle.has_value()) << c.why;
      // Compares the native text because path equality would treat "a//b" and "a/b" as equal and
      // hide a separator left in the answer.
      EXPECT_EQ(bundle->native(), *c.bundle) << c.why;
    } else {
      EXPECT_FALSE(bundle.has_value()) << c.why << ": " << bundle.value_or("").native();
    }
  }
}

struct HelperCase {
  const char* executable;
  environment::Environment environment;
  const char* daemon;
  const char* why;
};

// The helper's name comes from the environment, not from the bundle around it: "Orlume.app" in
// production still holds "Orlume Games Helper.app". A path that yields no bundle only has its last
// component replaced, so "Orlume" becomes "orlume-desktop-daemon".
TEST(HelperExecutable, LiesInTheNestedHelperBundleOrNextToTheExecutable) {
  const HelperCase cases[] = {
      {"/Applications/Orlume Games.app/Contents/MacOS/Orlume", production,
       "/Applications/Orlume Games.app/Contents/Helpers/Orlume Games "
       "Helper.app/Contents/MacOS/orlume-desktop-daemon",
       "production bundle"},
      {"/Applications/Orlume Games.app/Contents/MacOS/Orlume", staging,
       "/Applications/Orlume Games.app/Contents/Helpers/Orlume Games Staging Helper.app/Contents/MacOS/"
       "orlume-desktop-daemon",
       "staging bundle"},
      {"/Applications/Orlume.app/Contents/MacOS/Orlume", production,
       "/Applications/Orlume.app/Contents/Helpers/Orlume Games "
       "Helper.app/Contents/MacOS/orlume-desktop-daemon",
       "a bundle under its earlier name"},
      {"/usr/local/bin/Orlume", production, "/usr/local/bin/orlume-desktop-daemon", "installed bare"},
      {"/work/build/bin/Orlume", staging, "/work/build/bin/orlume-desktop-daemon", "build tree"},
      {"/Applications/Orlume.app/contents/MacOS/Orlume", production,
       "/Applications/Orlume.app/contents/MacOS/orlume-desktop-daemon", "no bundle in lower case"},
      {"Orlume", production, "orlume-desktop-daemon", "bare name"},
      {"/", production, "/orlume-desktop-daemon", "root"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helper_executable(c.executable, c.environment).native(), c.daemon) << c.why;
  }
}

}  // namespace
}  // namespace orlume::app_bundle
