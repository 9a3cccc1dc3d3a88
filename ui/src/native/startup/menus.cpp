/*
 * Describes the application and tray menus as plain item trees and acts on the ids they send back.
 * A clicked item's id reaches on_menu_event, which shows or changes the main window, opens the
 * About dialog or requests a quit. The ids are the only link between the two halves, so a new item
 * with an id needs a branch there as well.
 */
#include "orlume/native/startup/menus.hpp"

#include <string>

#include "orlume/context/product.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/shell/quit_commands.hpp"

namespace orlume::native {
namespace {

using platform::MenuItem;

// Held as a std::string so that the labels can be joined with +.
const std::string kProduct(context::product::kName);

// An empty accelerator leaves the item without a shortcut.
MenuItem item(std::string_view id, std::string text, std::string accelerator = {}) {
  MenuItem made;
  made.id = std::string(id);
  made.text = std::move(text);
  made.accelerator = std::move(accelerator);
  return made;
}
// A predefined editing item: the platform gives its text and shortcut.
MenuItem edit(platform::EditItem which) {
  MenuItem made;
  made.edit = which;
  return made;
}
// An item with nothing set, neither id, text nor children, stands for the separator.
MenuItem separator() {
  return MenuItem{};
}
// A submenu has no id, so it has no branch in on_menu_event.
MenuItem submenu(std::string text, std::vector<MenuItem> children) {
  MenuItem made;
  made.text = std::move(text);
  made.children = std::move(children);
  return made;
}

void show_about(const platform::App& app) {
  // The answer is dropped, since OK is the only button.
  app.dialogs().message(
      platform::MessageDialog{.title = "About " + kProduct,
                              .message = kProduct + "\nVersion " + std::string(context::product::kVersion),
                              .buttons = {"OK"}},
      [](std::optional<std::string>) {});
}

// Runs one change on the main window; a failure is ignored, like every window operation here.
void on_main_window(const platform::App& app, auto change) {
  // Without a main window the change is skipped.
  if (auto window = app.window(kMainWindow)) change(*window);
}

}  // namespace

std::vector<MenuItem> native_menu(std::string_view version) {
  (void)version;  // the About dialog names the package version
  return {
      submenu(kProduct, {item(kAboutMenuItem, "About " + kProduct), separator(),
                         item(kQuitMenuItem, "Quit " + kProduct, "CmdOrCtrl+Q")}),
      submenu("Edit", {edit(platform::EditItem::undo), edit(platform::EditItem::redo), separator(),
                       edit(platform::EditItem::cut), edit(platform::EditItem::copy),
                       edit(platform::EditItem::paste), edit(platform::EditItem::select_all)}),
      submenu("Window",
              {item(kMinimizeMenuItem, "Minimize"), item(kMaximizeMenuItem, "Maximize"),
               item(kFullscreenMenuItem, "Fullscreen"), item(kCloseWindowMenuItem, "Close Window")}),
  };
}

std::vector<MenuItem> tray_menu() {
  // The quit id is the one the application menu uses, so both items take the same path to
  // request_quit.
  return {item(kShowMenuItem, "Open " + kProduct), item(kQuitMenuItem, "Quit " + kProduct)};
}

// The first matching id ends the call; an unknown id does nothing.
void on_menu_event(const platform::App& app, std::string_view id) {
  if (id == kShowMenuItem) return show_main(app);
  if (id == kQuitMenuItem) return request_quit(app);
  if (id == kAboutMenuItem) return show_about(app);
  if (id == kMinimizeMenuItem)
    return on_main_window(app, [](const platform::Window& w) { (void)w.minimize(); });
  if (id == kMaximizeMenuItem)
    return on_main_window(app, [](const platform::Window& w) { (void)w.toggle_maximize(); });
  if (id == kFullscreenMenuItem)
    return on_main_window(app, [](const platform::Window& w) {
      // The toggle needs the current state: a fullscreen window gets false, a normal one true. If
      // the state cannot be read, the window stays as it is.
      if (auto state = w.state()) (void)w.set_fullscreen(!state->fullscreen);
    });
  if (id == kCloseWindowMenuItem)
    return on_main_window(app, [](const platform::Window& w) { (void)w.close(); });
}

}  // namespace orlume::native
