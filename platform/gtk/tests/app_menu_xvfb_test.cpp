// The application menu's predefined Edit items on a real decorated GTK window under Xvfb: the bar
// shows them with GTK's shortcuts, and the shortcuts and the items act on the focused web view (a
// text field's text copied, cleared and pasted back). The window icon the backend was given is what
// every window shows.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "gtk_window_test_support.hpp"
#include "orlume/platform/services.hpp"

namespace orlume::platform {
namespace {

using gtk_test::evaluate;
using gtk_test::pump_until;
using gtk_test::toplevel_titled;

constexpr const char* kTitle = "app menu test";
constexpr const char* kPage = "data:text/html,<input id=field value=orlume>";
// A small picture in the form the application carries its icon.
constexpr const char* kIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#2b2f6b"/></svg>)";

// Only the edit kind is set; the text stays empty, so the labels the tests read are supplied by
// the backend.
MenuItem edit(EditItem which) {
  MenuItem item;
  item.edit = which;
  return item;
}

// One top-level menu with seven children, a default MenuItem being the separator. The tests pick
// items by position: 3 is Cut, 5 is Paste, 6 is Select All.
std::vector<MenuItem> edit_menu() {
  MenuItem submenu;
  submenu.text = "Edit";
  submenu.children = {edit(EditItem::undo),      edit(EditItem::redo), MenuItem{},
                      edit(EditItem::cut),       edit(EditItem::copy), edit(EditItem::paste),
                      edit(EditItem::select_all)};
  return {submenu};
}

// Depth-first search that counts the widget itself and returns the first match, or null. The cast
// is unchecked, so T must be the C type that belongs to the GType passed in.
template <typename T>
T* find_child(GtkWidget* widget, GType type) {
  if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type)) return reinterpret_cast<T*>(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  T* found = nullptr;
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
    found = find_child<T>(GTK_WIDGET(child->data), type);
  // Frees the list alone; the widgets still belong to their container.
  g_list_free(children);
  return found;
}

// "Copy Ctrl+C": an item's text and the shortcut its label shows; "-" for a separator.
std::string describe(GtkWidget* item) {
  if (GTK_IS_SEPARATOR_MENU_ITEM(item)) return "-";
  auto* label = GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item)));
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accel_label_get_accel(label, &key, &modifiers);
  std::string text = gtk_label_get_text(GTK_LABEL(label));
  // No key means the label shows no shortcut, as for the top-level "Edit".
  if (key == 0) return text;
  gchar* shortcut = gtk_accelerator_get_label(key, modifiers);
  text += std::string(" ") + shortcut;
  g_free(shortcut);
  return text;
}

// Separators are included, so positions here match those in edit_menu.
std::vector<GtkWidget*> items_of(GtkWidget* shell) {
  std::vector<GtkWidget*> items;
  GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList* child = children; child != nullptr; child = child->next)
    items.push_back(GTK_WIDGET(child->data));
  g_list_free(children);
  return items;
}

// Opens a window with the Edit menu and a one-field page, and leaves the web view focused. A
// failed assertion in SetUp keeps the test body from running with null pointers.
struct MenuWindow : ::testing::Test {
  void SetUp() override {
    auto built = gtk_test::build_on_gtk(Builder{}, "games.orlume.app-menu-test", "App menu test", kIcon);
    ASSERT_TRUE(built.has_value()) << built.error().text;
    app.emplace(*built);
    // Set before the window exists, because the bar is attached while the window is being created.
    ASSERT_TRUE(app->menus().set_app_menu(edit_menu()).has_value());
    ASSERT_TRUE(app->create_window(WindowSpec{.label = "main", .title = kTitle, .url = kPage}).has_value());
    window = toplevel_titled(kTitle);
    ASSERT_NE(window, nullptr);
    view = find_child<WebKitWebView>(GTK_WIDGET(window), WEBKIT_TYPE_WEB_VIEW);
    ASSERT_NE(view, nullptr);
    // The page loads asynchronously; until the field exists, scripts that use it would fail.
    ASSERT_TRUE(
        pump_until([&] { return evaluate(view, "document.getElementById('field') !== null") == "true"; }));
    gtk_widget_grab_focus(GTK_WIDGET(view));
  }

  // The field's value once it reads `expected`, or what it read last.
  std::string field_becomes(const std::string& expected) {
    // Editing commands take effect in the web process after the call has returned, so the value is
    // polled. Returning the last one read lets a failed comparison show what was really there.
    std::string last;
    (void)pump_until([&] {
      last = evaluate(view, "document.getElementById('field').value").value_or("");
      return last == expected;
    });
    return last;
  }

  // Activates the window's accelerators directly, without a synthetic key event, so the result
  // does not depend on the X server's focus. True means that a handler took the shortcut.
  bool press(guint key, GdkModifierType modifiers) {
    return gtk_accel_groups_activate(G_OBJECT(window), key, modifiers) != 0;
  }

  std::optional<App> app;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
};

TEST_F(MenuWindow, TheEditMenuShowsGtksItemsWithTheirShortcuts) {
  auto* bar = find_child<GtkMenuBar>(GTK_WIDGET(window), GTK_TYPE_MENU_BAR);
  ASSERT_NE(bar, nullptr);
  const auto top = items_of(GTK_WIDGET(bar));
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(describe(top[0]), "Edit");
  std::vector<std::string> items;
  for (GtkWidget* item : items_of(gtk_menu_item_get_submenu(GTK_MENU_ITEM(top[0]))))
    items.push_back(describe(item));
  EXPECT_EQ(items, (std::vector<std::string>{"Undo Ctrl+Z", "Redo Shift+Ctrl+Z", "-", "Cut Ctrl+X",
                                             "Copy Ctrl+C", "Paste Ctrl+V", "Select All Ctrl+A"}));
}

TEST_F(MenuWindow, CtrlCAndCtrlVCopyAndPasteInThePagesTextField) {
  ASSERT_EQ(
      evaluate(
          view,
          "(() => { const f = document.getElementById('field'); f.focus(); f.select(); return f.value; })()"),
      "orlume");
  EXPECT_TRUE(press(GDK_KEY_c, GDK_CONTROL_MASK)) << "the shortcut acts on the focused web view";
  // Emptied by script, so the text can only come back from the clipboard.
  ASSERT_EQ(evaluate(view,
                     "(() => { const f = document.getElementById('field'); f.value = ''; f.focus(); return "
                     "f.value; })()"),
            "");
  EXPECT_TRUE(press(GDK_KEY_v, GDK_CONTROL_MASK));
  EXPECT_EQ(field_becomes("orlume"), "orlume");

  // The menu's own items do the same: everything selected, cut, then pasted twice.
  auto* bar = find_child<GtkMenuBar>(GTK_WIDGET(window), GTK_TYPE_MENU_BAR);
  ASSERT_NE(bar, nullptr);
  const auto items = items_of(gtk_menu_item_get_submenu(GTK_MENU_ITEM(items_of(GTK_WIDGET(bar)).at(0))));
  // Six editing items and one separator.
  ASSERT_EQ(items.size(), 7u);
  gtk_menu_item_activate(GTK_MENU_ITEM(items[6]));  // Select All
  gtk_menu_item_activate(GTK_MENU_ITEM(items[3]));  // Cut
  // Waits until the cut has reached the page; pasting earlier could run into text that is still
  // selected.
  EXPECT_EQ(field_becomes(""), "");
  gtk_menu_item_activate(GTK_MENU_ITEM(items[5]));  // Paste
  EXPECT_EQ(field_becomes("orlume"), "orlume");
  // After the first paste the caret stands behind the text with nothing selected, so the second
  // paste appends: "orlume" becomes "orlumeorlume".
  gtk_menu_item_activate(GTK_MENU_ITEM(items[5]));
  EXPECT_EQ(field_becomes("orlumeorlume"), "orlumeorlume");
}

// With no focus widget the accelerator must report itself unhandled, which leaves the key free for
// other handlers.
TEST_F(MenuWindow, WithoutAFocusedWebViewTheShortcutGoesOn) {
  gtk_window_set_focus(window, nullptr);
  EXPECT_FALSE(press(GDK_KEY_c, GDK_CONTROL_MASK));
}

TEST_F(MenuWindow, EveryWindowShowsTheIconTheBackendWasGiven) {
  // The default list is process-wide and applies to windows that set no icon of their own. The
  // caller frees the list but not the pictures in it.
  GList* icons = gtk_window_get_default_icon_list();
  EXPECT_EQ(g_list_length(icons), 6u) << "the sizes desktops ask for";
  int largest = 0;
  for (GList* icon = icons; icon != nullptr; icon = icon->next)
    largest = std::max(largest, gdk_pixbuf_get_width(GDK_PIXBUF(icon->data)));
  g_list_free(icons);
  // Twice the 64 pixels the SVG declares, so the picture is also rendered larger than its nominal
  // size.
  EXPECT_EQ(largest, 128);
}

}  // namespace
}  // namespace orlume::platform
