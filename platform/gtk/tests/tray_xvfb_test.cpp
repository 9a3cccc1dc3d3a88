// The tray on a real session bus with no status notifier host, under Xvfb: the indicator falls back
// to a GtkStatusIcon after a short wait, and with an image file as icon it then looks for the file's
// folder in the default icon theme's search path.

#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gtk_window_test_support.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/temp_dir.hpp"

namespace orlume::platform {
namespace {

using gtk_test::pump_until;

// The status icon's embedding window: present once the indicator has fallen back.
bool status_icon_present() {
  GList* all = gtk_window_list_toplevels();
  bool found = false;
  for (GList* item = all; item != nullptr && !found; item = item->next)
    found = std::string(G_OBJECT_TYPE_NAME(item->data)) == "GtkTrayIcon";
  g_list_free(all);
  return found;
}

int times_in_icon_search_path(const std::string& folder) {
  gchar** paths = nullptr;
  gint count = 0;
  gtk_icon_theme_get_search_path(gtk_icon_theme_get_default(), &paths, &count);
  int times = 0;
  for (gint i = 0; i < count; ++i) times += folder == paths[i];
  g_strfreev(paths);
  return times;
}

struct IconFolder {
  orlume::testing::TempDir temp;
  std::filesystem::path folder = temp.path();
  std::filesystem::path file = folder / "orlume-tray.png";

  IconFolder() { orlume::testing::write_file(file, "not read before the icon is shown"); }
};

TEST(GtkTray, AnImageFileIconWithNoStatusNotifierHostFallsBackToAStatusIconWithItsFolderSearchedOnce) {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) GTEST_SKIP() << "needs a session bus";
  IconFolder icon;
  ASSERT_FALSE(icon.folder.empty());
  auto built = gtk_test::build_on_gtk(Builder{}, "games.orlume.tray-test", "Tray test");
  ASSERT_TRUE(built.has_value()) << built.error().text;
  App app = *built;

  const TraySpec tray{.id = "orlume-tray-test",
                      .tooltip = "Tray test",
                      .menu = {MenuItem{.id = "quit", .text = "Quit", .children = {}}},
                      .icon = icon.file.string()};
  ASSERT_TRUE(app.menus().set_tray(tray).has_value());
  EXPECT_EQ(times_in_icon_search_path(icon.folder.string()), 1);

  ASSERT_TRUE(pump_until(status_icon_present)) << "the indicator falls back to a status icon";
  // Setting the tray again reuses the indicator and its status icon.
  ASSERT_TRUE(app.menus().set_tray(tray).has_value());
  EXPECT_EQ(times_in_icon_search_path(icon.folder.string()), 1);
}

}  // namespace
}  // namespace orlume::platform
