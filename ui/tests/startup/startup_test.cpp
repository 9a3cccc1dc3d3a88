/*
 * Checks the decisions taken around start-up and the main window: where the window may navigate,
 * whether it starts visible, and what closing it, losing focus or choosing a tray item does to it.
 * The navigation, visibility, menu and icon tests call plain functions and compare their results.
 * The window tests drive a headless application instead: they inject a user action into its
 * backend, let it run briefly, then read the window's state. Start visibility also depends on a
 * marker file on disk, which the call itself consumes.
 */
#include "orlume/native/startup/startup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "orlume/context/product.hpp"
#include "orlume/environment/settings.hpp"
#include "orlume/native/shell/quit_commands.hpp"
#include "orlume/native/startup/menus.hpp"
#include "orlume/native/startup/tray_icon.hpp"
#include "orlume/native/startup/window_hooks.hpp"
#include "orlume/native/update/updates.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::native {
namespace {

// Scheme and host must both match: the right scheme on another host is refused, and so is
// localhost under another scheme. Text that does not parse as a URL is refused like any other
// address.
TEST(MainNavigationFilter, AllowsOnlyTheOriginTheAssetSchemeServes) {
  struct Case {
    const char* url;
    bool allowed;
    const char* why;
  } cases[] = {
      {"orlume://localhost/index.html", true, "the asset scheme on localhost"},
      {"orlume://localhost/library?tab=all#top", true, "path, query and fragment do not matter"},
      {"https://orlume.localhost/index.html", false,
       "the https form of the asset origin, served by nothing here"},
      {"http://orlume.localhost:8080/x", false, "the http form, whatever the port"},
      {"http://orlume.localhost/index.html", false, "the http form on its default port"},
      {"orlume://elsewhere/index.html", false, "the asset scheme on another host"},
      {"https://localhost/index.html", false, "https on localhost itself"},
      {"http://localhost/", false, "http on localhost itself"},
      {"https://orlume.games/", false, "an outside web address"},
      {"about:blank", false, "the blank page"},
      {"file:///etc/passwd", false, "a file URL"},
      {"ftp://orlume.localhost/", false, "another scheme on the asset host"},
      {"https://app.localhost/index.html", false, "another host under .localhost"},
      {"not a url", false, "text that is no URL"},
  };
  for (const auto& c : cases) EXPECT_EQ(main_navigation_allowed(c.url), c.allowed) << c.url << ": " << c.why;
}

// Other platforms' frameworks serve the asset origin over http(s) on the scheme's name under
// ".localhost"; the crash scrubber and the payment view still know that host from the settings, but
// nothing serves it here, so the main window never goes there.
TEST(MainNavigationFilter, TheAssetHostSettingIsTheAssetSchemeUnderLocalhostAndIsRefused) {
  // The expected host is built from the scheme constant, so changing the scheme without the
  // setting fails here.
  const std::string& host = environment::built_in_settings().asset_host;
  EXPECT_EQ(host, std::string(context::product::kAssetScheme) + ".localhost");
  EXPECT_FALSE(main_navigation_allowed("https://" + host + "/index.html"));
  EXPECT_FALSE(main_navigation_allowed("http://" + host + "/"));
}

class StartVisibility : public ::testing::Test {
 protected:
  // The marker is an empty file, so its presence alone carries the message. Its name comes from
  // the updater's constant, which keeps test and code on the same file.
  void put_marker() const { orlume::testing::write_file(folder_ / update::kMarkerName, ""); }
  [[nodiscard]] bool marker_present() const { return std::filesystem::exists(folder_ / update::kMarkerName); }

  orlume::testing::TempDir temp_;
  // Refers to the path held by `temp_`, so it must stay declared after it: members are initialised
  // in declaration order.
  const std::filesystem::path& folder_ = temp_.path();
};

// The fixture's folder starts without a marker, so the arguments alone decide. They are compared
// whole and with letter case, and the first one is not skipped as a program path.
TEST_F(StartVisibility, HidesOnlyForTheExactBackgroundArgumentWithoutAMarker) {
  struct Case {
    std::vector<std::string> args;
    bool visible;
    const char* why;
  } cases[] = {
      {{"/opt/Orlume"}, true, "a plain start"},
      {{"/opt/Orlume", "--background"}, false, "started by the login item"},
      {{"--background"}, false, "the program path counts too"},
      {{"/opt/Orlume", "--backgrounds"}, true, "an argument that only begins with it"},
      {{"/opt/Orlume", "--Background"}, true, "letter case matters"},
  };
  for (const auto& c : cases) EXPECT_EQ(starts_visible(c.args, folder_), c.visible) << c.why;
  EXPECT_EQ(starts_visible(std::vector<std::string>{"x", "--background"}, std::nullopt), false)
      << "no local data folder: the argument rule alone";
}

// The call has a side effect: it deletes the marker it finds. The same arguments therefore give
// true the first time and false the second.
TEST_F(StartVisibility, AMarkerShowsTheWindowOnceAndIsRemoved) {
  put_marker();
  const std::vector<std::string> args{"/opt/Orlume", "--background"};
  EXPECT_TRUE(starts_visible(args, folder_));
  EXPECT_FALSE(marker_present());
  EXPECT_FALSE(starts_visible(args, folder_)) << "the next start by the login item is hidden again";
}

TEST(MainWindowHooks, ClosingMainHidesItAndTheTrayItemBringsItBack) {
  test::HeadlessApplication fixture;
  fixture.backend->user_closes("main");
  // The backend's actions take effect as the application runs, so each one is followed by a short
  // run before the state is read.
  fixture.backend->run_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fixture.app->window("main").has_value()) << "the window still exists";
  EXPECT_FALSE(fixture.app->window("main")->state()->visible);

  // Tried while the window is still hidden, since an item that wrongly showed it would go
  // unnoticed once it is visible.
  fixture.backend->choose_menu_item("unknown-item");
  fixture.backend->run_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fixture.app->window("main")->state()->visible) << "an unknown item does nothing";

  fixture.backend->choose_menu_item(std::string(kShowMenuItem));
  fixture.backend->run_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fixture.app->window("main")->state()->visible);
}

TEST(MainWindowHooks, ClosingOrLosingFocusEndsTheRaiseAboveAGameOnce) {
  test::HeadlessApplication fixture;
  auto window = fixture.app->window("main");
  ASSERT_TRUE(window.has_value());
  // The raise has two halves, the window's own always-on-top state and the desktop's flag. The
  // test sets both by hand and expects losing focus to clear both.
  ASSERT_TRUE(window->set_always_on_top(true).has_value());
  fixture.state.desktop->presented_over_game = true;
  fixture.backend->set_focus("main", false);
  fixture.backend->run_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fixture.state.desktop->presented_over_game);
  EXPECT_FALSE(window->state()->always_on_top);
  fixture.backend->set_focus("main", true);
  fixture.backend->run_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(window->state()->always_on_top) << "gaining focus does not raise it again";
}

TEST(WindowAppearance, AColourOfFourDigitsIsRefusedWithTheHexLengthErrorAndChangesNothing) {
  test::HeadlessApplication fixture;
  // A count taken beforehand makes the check independent of changes already recorded while the
  // application started.
  const auto before = fixture.window_changes().size();
  // The theme is valid and only the colour is not, so an unchanged count shows that the arguments
  // are all checked before anything is applied.
  auto answer = fixture.call("desktop_set_theme", R"({"theme":"dark","background":"#ffff"})");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.json,
            "\"invalid args `background` for command `desktop_set_theme`: Invalid hex color length, must be "
            "either 3, 6 or 8, for example: #fff, #ffffff, or #ffffffff\"");
  EXPECT_EQ(fixture.window_changes().size(), before) << "neither the theme nor the background changed";
}

TEST(Menus, CarryTheCustomItemsWithTheirIdentifiersTextsAndShortcut) {
  const auto tray = tray_menu();
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(tray.size(), 2u);
  EXPECT_EQ(tray[0].id, kShowMenuItem);
  EXPECT_EQ(tray[0].text, "Open Orlume Games");
  EXPECT_EQ(tray[1].id, kQuitMenuItem);
  EXPECT_EQ(tray[1].text, "Quit Orlume Games");

  const auto bar = native_menu("1.0.14");
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(bar[0].text, "Orlume Games");
  const auto& app_items = bar[0].children;
  ASSERT_FALSE(app_items.empty());
  EXPECT_EQ(app_items.front().text, "About Orlume Games");
  // The menu bar and the tray use the same identifier for quitting, so a single handler can serve
  // both.
  EXPECT_EQ(app_items.back().id, kQuitMenuItem);
  EXPECT_EQ(app_items.back().text, "Quit Orlume Games");
  EXPECT_EQ(app_items.back().accelerator, "CmdOrCtrl+Q");

  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(bar[1].text, "Edit");
  std::vector<platform::EditItem> edits;
  // A separator has no edit action and shows up as `none`, which is why the expected list has
  // seven entries for six commands.
  for (const auto& item : bar[1].children) edits.push_back(item.edit);
  using enum platform::EditItem;
  EXPECT_EQ(edits, (std::vector<platform::EditItem>{undo, redo, none, cut, copy, paste, select_all}))
      << "Undo, Redo, a separator, Cut, Copy, Paste, Select All";
  EXPECT_EQ(bar[2].text, "Window");
}

TEST(TrayIcon, IsA36By36RgbaPngOfTheDrawnPixels) {
  // 36 * 36 pixels of 4 bytes each are 5,184 bytes.
  EXPECT_EQ(tray_icon_pixels().size(), 5184u);
  const std::string png = tray_icon_png();
  // The signature and the complete IHDR chunk take 8 + 25 = 33 bytes, so the fixed offsets read
  // below are in range.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // Width and height are big-endian 32-bit numbers, and 0x24 is 36. The explicit length 8 is
  // needed because the literal starts with a zero byte, which would otherwise end the string at
  // once.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x24\0\0\0\x24", 8)) << "36 by 36";
  EXPECT_EQ(png[24], 8) << "8 bits per sample";
  EXPECT_EQ(png[25], 6) << "RGBA";
  // The last chunk carries no data, so its type is followed only by a 4-byte checksum and starts 8
  // bytes before the end.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
}  // namespace orlume::native
