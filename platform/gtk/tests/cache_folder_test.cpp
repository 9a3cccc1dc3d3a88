/*
 * Checks how the program gets a cache folder of its own. The folder is derived from XDG_CACHE_HOME
 * or, failing that, from HOME, made private to the user, and written back to XDG_CACHE_HOME so
 * that child processes inherit it. Each test works in a temporary folder with scoped variables,
 * because the call changes the environment of the whole process.
 */
#include "orlume/platform/gtk/cache_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "orlume/testing/files.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::platform::gtk {
namespace {

namespace fs = std::filesystem;

// The mask keeps the permission bits and drops the file type. A path that cannot be read gives 0,
// which never equals the expected 0700.
unsigned mode_of(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A marker for the unset variable keeps it distinct from an empty one.
std::string cache_variable() {
  const char* value = std::getenv("XDG_CACHE_HOME");
  return value != nullptr ? value : "(unset)";
}

// Where the folder lands for each form of the environment, made private and named for what the
// program starts.
TEST(OwnCacheFolder, IsAPrivateFolderInTheUsersCacheFolderNamedForEveryChild) {
  orlume::testing::TempDir temp;
  const fs::path home = temp.path() / "home";
  const fs::path xdg = temp.path() / "xdg-cache";
  // In the last case the variable already ends in the program's name, as a child process would see
  // it; appending the name again would nest a second folder inside the first.
  struct Case {
    const char* why;
    std::optional<std::string> xdg_cache_home;
    fs::path expected;
  } cases[] = {
      {"XDG_CACHE_HOME names the user's cache folder", xdg.string(), xdg / "games.orlume.test"},
      {"without it, the one in the home folder", std::nullopt, home / ".cache" / "games.orlume.test"},
      {"a relative XDG_CACHE_HOME does not count", "relative/cache", home / ".cache" / "games.orlume.test"},
      {"a folder already named so is the program's own, inherited", (xdg / "games.orlume.test").string(),
       xdg / "games.orlume.test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    orlume::testing::ScopedVariable home_variable("HOME", home.string());
    // Set afresh for each case, since the call under test overwrites it.
    orlume::testing::ScopedVariable cache_home("XDG_CACHE_HOME", c.xdg_cache_home);
    auto folder = use_own_cache_folder("games.orlume.test");
    ASSERT_TRUE(folder.has_value()) << describe(folder.error());
    EXPECT_EQ(*folder, c.expected);
    EXPECT_EQ(mode_of(*folder), 0700u);
    EXPECT_EQ(cache_variable(), c.expected.string());
  }
}

TEST(OwnCacheFolder, AnExistingFolderOpenToOthersIsNarrowed) {
  orlume::testing::TempDir temp;
  orlume::testing::ScopedVariable cache_home("XDG_CACHE_HOME", temp.path().string());
  // The mode of a new folder depends on the umask, so it is set explicitly afterwards.
  fs::create_directory(temp.path() / "games.orlume.test");
  ::chmod((temp.path() / "games.orlume.test").c_str(), 0755);
  auto folder = use_own_cache_folder("games.orlume.test");
  ASSERT_TRUE(folder.has_value()) << describe(folder.error());
  EXPECT_EQ(mode_of(*folder), 0700u);
}

TEST(OwnCacheFolder, WhatCannotBeTheFolderIsRefusedAndTheVariableKept) {
  orlume::testing::TempDir temp;
  orlume::testing::write_file(temp.path() / "taken", "a file, not a folder");
  // Set once for all cases: a refused call must leave it untouched, so each case also shows that
  // the one before changed nothing.
  orlume::testing::ScopedVariable cache_home("XDG_CACHE_HOME", temp.path().string());
  struct Case {
    const char* why;
    const char* name;
  } cases[] = {
      {"a file where the folder would be", "taken"},
      {"no name", ""},
      {"a name that climbs out", ".."},
      {"a path, not a name", "a/b"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(use_own_cache_folder(c.name).has_value()) << c.why;
    EXPECT_EQ(cache_variable(), temp.path().string()) << c.why;
  }
}

}  // namespace
}  // namespace orlume::platform::gtk
