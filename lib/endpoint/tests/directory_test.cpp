/*
 * Checks how the control directory is derived from XDG_DATA_HOME and HOME. A table of variable
 * settings runs through environment_directory, covering the order of the two variables, ignored
 * values and the error. A second test runs default_directory against real empty folders to show
 * that working out the path creates nothing.
 */
#include "orlume/endpoint/directory.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

using orlume::testing::ScopedVariable;
using orlume::testing::TempDir;

namespace orlume::endpoint {
namespace {

// One setting of both variables with the path it should give; `reason` is printed when the case
// fails.
struct DirectoryCase {
  std::string reason;
  std::optional<std::string> xdg_data_home;
  // nullopt and "" are separate inputs here, since an absent and an empty variable take different
  // branches of the same check.
  std::optional<std::string> home;
  std::string data_name;
  std::optional<std::string> expected;  // nullopt: the "unavailable" error
};

TEST(EnvironmentDirectory, ResolvesTheControlDirectoryFromTheUserDataFolder) {
  const DirectoryCase cases[] = {
      {"the data home wins", "/data", "/home/player", "Orlume", "/data/Orlume/desktop"},
      {"the home folder's share folder without a data home", std::nullopt, "/home/player", "Orlume",
       "/home/player/.local/share/Orlume/desktop"},
      {"an empty data home is ignored", "", "/home/player", "Orlume",
       "/home/player/.local/share/Orlume/desktop"},
      {"a relative data home is ignored", "data", "/home/player", "Orlume",
       "/home/player/.local/share/Orlume/desktop"},
      {"spaces in the data name become hyphens", "/data", std::nullopt, "Orlume Staging",
       "/data/Orlume-Staging/desktop"},
      {"no home at all is unavailable", std::nullopt, std::nullopt, "Orlume", std::nullopt},
      {"an empty home is unavailable", std::nullopt, "", "Orlume", std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedVariable data_home("XDG_DATA_HOME", c.xdg_data_home);
    ScopedVariable home("HOME", c.home);
    auto directory = environment_directory(c.data_name);
    if (c.expected) {
      // ASSERT leaves the test at once, so a failed result is never dereferenced below; the
      // remaining cases then do not run.
      ASSERT_TRUE(directory.has_value()) << c.reason;
      EXPECT_EQ(directory->string(), *c.expected) << c.reason;
    } else {
      ASSERT_FALSE(directory.has_value()) << c.reason;
      EXPECT_EQ(directory.error(), io_error(IoErrorKind::Other, "desktop application directory unavailable"))
          << c.reason;
    }
  }
}

TEST(DefaultDirectory, IsTheProductionDirectoryAndTouchesNothingOnDisk) {
  // Two separate folders, so the path shows which variable was used and each can be checked for
  // stray entries.
  const TempDir data_home, home;
  struct Case {
    std::optional<std::string> xdg_data_home;
    std::string expected;
  } cases[] = {
      {data_home.path().string(), (data_home.path() / "Orlume" / "desktop").string()},
      {std::nullopt, (home.path() / ".local" / "share" / "Orlume" / "desktop").string()},
  };
  for (const auto& c : cases) {
    ScopedVariable data_home_variable("XDG_DATA_HOME", c.xdg_data_home);
    // HOME is set in both cases: the first shows that the data home wins over it, the second that
    // it serves as the fallback.
    ScopedVariable home_variable("HOME", home.path().string());
    auto directory = default_directory();
    ASSERT_TRUE(directory.has_value()) << c.expected;
    EXPECT_EQ(directory->string(), c.expected);
    // A created "Orlume" folder would be an entry here, even with nothing inside it.
    EXPECT_TRUE(std::filesystem::is_empty(data_home.path())) << "something was made under the data home";
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "something was made under the home folder";
  }
}

}  // namespace
}  // namespace orlume::endpoint
