/*
 * Checks how a program is registered to start at login through an XDG autostart entry. The first
 * tests compare strings only: the quoting of single arguments, then the whole entry built from
 * them. The fixture tests work in a temporary folder, where an entry is enabled, read back and
 * disabled, or fails to be written. The last one points XDG_CONFIG_HOME at that folder, so the
 * user's real configuration plays no part.
 */
#include "orlume/platform/gtk/autostart.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::platform::gtk {
namespace {

TEST(AutostartEntry, ExecArgumentsAreQuotedOnlyWhenTheyNeedIt) {
  struct Case {
    std::string argument;
    std::string expected;
    std::string reason;
  };
  // The expected values carry C++ escaping on top of the entry's own: the result for a"b is the
  // six characters "a\"b". A percent sign is doubled because a single one starts a field code in
  // Exec.
  const std::vector<Case> cases = {
      {"--background", "--background", "a plain option stays as it is"},
      {"/opt/Orlume/orlume", "/opt/Orlume/orlume", "a path without reserved characters stays as it is"},
      {"/opt/Orlume Games/orlume", "\"/opt/Orlume Games/orlume\"", "a space needs quotes"},
      {"a\"b", "\"a\\\"b\"", "a double quote is escaped inside quotes"},
      {"$HOME", "\"\\$HOME\"", "a dollar sign is escaped inside quotes"},
      {"back\\slash", "\"back\\\\slash\"", "a backslash is escaped inside quotes"},
      {"100%", "100%%", "a percent sign is doubled"},
      {"", "\"\"", "an empty argument is kept as empty quotes"},
      {"it's", "\"it's\"", "a single quote needs quotes"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop_exec_argument(c.argument), c.expected) << c.reason;
}

TEST(AutostartEntry, TheEntryStartsTheProgramInTheBackground) {
  const std::string text =
      autostart_entry_text({"Orlume Games", "/opt/Orlume Games/orlume", {"--background"}});
  EXPECT_EQ(text,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Orlume Games\n"
            "Exec=\"/opt/Orlume Games/orlume\" --background\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "X-GNOME-Autostart-enabled=true\n");
}

TEST(AutostartEntry, BackslashesAreEscapedAgainForTheStringValue) {
  // Two layers add up: quoting the argument turns one backslash into two, and escaping the string
  // value turns those into four. The literal below spells the four as eight.
  const std::string text = autostart_entry_text({"A", "/x\\y", {}});
  EXPECT_NE(text.find("Exec=\"/x\\\\\\\\y\"\n"), std::string::npos) << text;
}

class AutostartFolder : public ::testing::Test {
 protected:
  orlume::testing::TempDir temp_;
  // Must stay declared after temp_, since members are initialised in order of declaration.
  const std::filesystem::path& root_ = temp_.path();
};

TEST_F(AutostartFolder, EnablingWritesTheEntryAndDisablingRemovesIt) {
  const auto file = root_ / "config" / "autostart" / "games.orlume.desktop.desktop";
  XdgAutostart autostart(file, {"Orlume Games", "/opt/orlume/orlume", {"--background"}});
  // The fallback is the opposite of the expected answer, so an error also fails the check.
  EXPECT_EQ(autostart.is_enabled().value_or(true), false);

  ASSERT_TRUE(autostart.enable().has_value());
  EXPECT_EQ(autostart.is_enabled().value_or(false), true);
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("\nExec=/opt/orlume/orlume --background\n"), std::string::npos)
      << content.str();
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "no temporary file is left behind";

  ASSERT_TRUE(autostart.enable().has_value()) << "enabling again rewrites the entry";
  ASSERT_TRUE(autostart.disable().has_value());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(autostart.is_enabled().value_or(true), false);
  EXPECT_TRUE(autostart.disable().has_value()) << "disabling twice is no error";
}

TEST_F(AutostartFolder, AnEntryThatCannotBeWrittenIsAnErrorValue) {
  // A regular file where a folder is needed makes the write fail even for root, which missing
  // permissions would not.
  std::ofstream(root_ / "file") << "x";
  XdgAutostart autostart(root_ / "file" / "autostart" / "a.desktop", {"A", "/a", {}});
  auto enabled = autostart.enable();
  ASSERT_FALSE(enabled.has_value());
  EXPECT_EQ(enabled.error().kind, IoErrorKind::Other) << describe(enabled.error());
  EXPECT_TRUE(enabled.error().text.has_value());
}

TEST_F(AutostartFolder, TheEntryLivesUnderTheConfigurationFolder) {
  const orlume::testing::ScopedVariable config_home("XDG_CONFIG_HOME", root_.string());
  auto path = autostart_entry_path("games.orlume.desktop");
  ASSERT_TRUE(path.has_value());
  // The suffix is added to the whole identifier, even though that already ends in "desktop".
  EXPECT_EQ(*path, root_ / "autostart" / "games.orlume.desktop.desktop");
}

}  // namespace
}  // namespace orlume::platform::gtk
