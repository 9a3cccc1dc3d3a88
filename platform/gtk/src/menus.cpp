// The application menu (a menu bar in decorated windows, accelerators in all) and the tray icon
// (libayatana-appindicator). Chosen items reach the framework's menu-event hook by id.

#include <libayatana-appindicator/app-indicator.h>

#include <filesystem>

#include "plugins.hpp"

namespace orlume::platform::gtk {

namespace {

// What a chosen item needs to report itself. Each signal or accelerator closure owns a separate
// copy, deleted by free_item_context when the closure goes. `impl` is not owned and must outlive
// the menus.
struct ItemContext {
  Backend::Impl* impl;
  std::string id;
};

void free_item_context(gpointer data, GClosure*) {
  delete static_cast<ItemContext*>(data);
}

void on_item_activated(GtkMenuItem*, gpointer data) {
  auto* ctx = static_cast<ItemContext*>(data);
  if (ctx->impl->host) ctx->impl->host->menu_event(ctx->id);
}

// Shares the path of a clicked item, which ignores its widget argument, hence the null. TRUE marks
// the key as handled, so it does not reach the focused widget as well.
gboolean on_accelerator(GtkAccelGroup*, GObject*, guint, GdkModifierType, gpointer data) {
  on_item_activated(nullptr, data);
  return TRUE;
}

// The predefined editing items: GTK's texts and shortcuts, and WebKit's editing command each runs.
struct EditCommand {
  EditItem item;
  const char* text;
  const char* accelerator;
  const char* command;
};

// Callbacks receive pointers into this table. It has static storage, so they need no destroy
// function, unlike ItemContext.
constexpr EditCommand kEditCommands[] = {
    {EditItem::undo, "Undo", "Ctrl+Z", WEBKIT_EDITING_COMMAND_UNDO},
    {EditItem::redo, "Redo", "Ctrl+Shift+Z", WEBKIT_EDITING_COMMAND_REDO},
    {EditItem::cut, "Cut", "Ctrl+X", WEBKIT_EDITING_COMMAND_CUT},
    {EditItem::copy, "Copy", "Ctrl+C", WEBKIT_EDITING_COMMAND_COPY},
    {EditItem::paste, "Paste", "Ctrl+V", WEBKIT_EDITING_COMMAND_PASTE},
    {EditItem::select_all, "Select All", "Ctrl+A", WEBKIT_EDITING_COMMAND_SELECT_ALL},
};

// Null means the item is not one of the predefined editing items, and callers then treat it as an
// ordinary one.
const EditCommand* edit_command(EditItem item) {
  for (const auto& command : kEditCommands) {
    if (command.item == item) return &command;
  }
  return nullptr;
}

// Runs the command in the window's focused web view; false when no web view has the focus, so the
// key goes on to whatever has it.
bool edit_in(GtkWindow* window, const EditCommand& command) {
  GtkWidget* focus = window != nullptr ? gtk_window_get_focus(window) : nullptr;
  if (focus == nullptr || !WEBKIT_IS_WEB_VIEW(focus)) return false;
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(focus), command.command);
  return true;
}

// The application window a menu item belongs to: up through its menus' attachments to the bar.
GtkWindow* owning_window(GtkWidget* widget) {
  while (widget != nullptr) {
    // The menu test must come first: a popped-up GtkMenu sits in a toplevel window of its own, so
    // following its parents would end at that popup instead of the application's window. A menu
    // attached to nothing ends the walk with null.
    if (GTK_IS_MENU(widget)) {
      widget = gtk_menu_get_attach_widget(GTK_MENU(widget));
    } else if (GTK_IS_WINDOW(widget)) {
      return GTK_WINDOW(widget);
    } else {
      widget = gtk_widget_get_parent(widget);
    }
  }
  return nullptr;
}

void on_edit_activated(GtkMenuItem* item, gpointer data) {
  (void)edit_in(owning_window(GTK_WIDGET(item)), *static_cast<const EditCommand*>(data));
}

// GTK passes the object the accelerator was activated on, which is the window holding the group,
// so no walk up from a menu item is needed here.
gboolean on_edit_accelerator(GtkAccelGroup*, GObject* window, guint, GdkModifierType, gpointer data) {
  return edit_in(GTK_IS_WINDOW(window) ? GTK_WINDOW(window) : nullptr, *static_cast<const EditCommand*>(data))
             ? TRUE
             : FALSE;
}

// "CmdOrCtrl+Shift+Q" -> key and modifiers; false when unreadable.
bool parse_accelerator(std::string_view text, guint& key, GdkModifierType& modifiers) {
  std::string gtk_form;
  std::string_view rest = text;
  while (!rest.empty()) {
    auto plus = rest.find('+');
    std::string_view part = rest.substr(0, plus);
    rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
    // The last part is the key and is taken over as it stands; the parts before it must be known
    // modifiers. `CmdOrCtrl+Shift+Q` becomes `<Control><Shift>Q`, and the step below makes that
    // `<Control><Shift>q`.
    if (plus == std::string_view::npos) {
      gtk_form.append(part);
    } else if (part == "CmdOrCtrl" || part == "CommandOrControl" || part == "Ctrl" || part == "Control") {
      gtk_form += "<Control>";
    } else if (part == "Shift") {
      gtk_form += "<Shift>";
    } else if (part == "Alt" || part == "Option") {
      gtk_form += "<Alt>";
    } else if (part == "Super" || part == "Cmd" || part == "Command") {
      gtk_form += "<Super>";
    } else {
      return false;
    }
  }
  if (gtk_form.size() >= 1) {
    // GTK names letter keys in lower case.
    char& last = gtk_form.back();
    // Only a key of a single letter is lowered: it is either the whole text or comes right after a
    // modifier's `>`. Longer key names keep their case, which GTK's lookup depends on.
    if (last >= 'A' && last <= 'Z' && (gtk_form.size() == 1 || gtk_form[gtk_form.size() - 2] == '>'))
      last = static_cast<char>(last - 'A' + 'a');
  }
  gtk_accelerator_parse(gtk_form.c_str(), &key, &modifiers);
  // GTK reports a key name it does not know as key 0.
  return key != 0;
}

GtkWidget* build_menu(Backend::Impl& impl, const std::vector<MenuItem>& items, GtkMenuShell* shell);

GtkWidget* build_edit_item(const EditCommand& command) {
  GtkWidget* widget = gtk_menu_item_new_with_label(command.text);
  guint key = 0;
  GdkModifierType modifiers{};
  // This only draws the shortcut beside the text. The key press itself is served by the window's
  // accelerator group, filled in add_edit_accelerator.
  if (parse_accelerator(command.accelerator, key, modifiers))
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), key, modifiers);
  g_signal_connect(widget, "activate", G_CALLBACK(on_edit_activated), const_cast<EditCommand*>(&command));
  return widget;
}

// The order of the tests decides the kind: an editing item wins over everything else, an item with
// neither id nor children is a separator, and one with children becomes a submenu, whose own id is
// never reported. Only what remains sends its id when activated.
GtkWidget* build_item(Backend::Impl& impl, const MenuItem& item) {
  if (const EditCommand* command = edit_command(item.edit)) return build_edit_item(*command);
  if (item.id.empty() && item.children.empty()) return gtk_separator_menu_item_new();
  GtkWidget* widget = gtk_menu_item_new_with_label(item.text.c_str());
  gtk_widget_set_sensitive(widget, item.enabled);
  if (!item.children.empty()) {
    GtkWidget* submenu = gtk_menu_new();
    build_menu(impl, item.children, GTK_MENU_SHELL(submenu));
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), submenu);
    return widget;
  }
  guint key = 0;
  GdkModifierType modifiers{};
  if (!item.accelerator.empty() && parse_accelerator(item.accelerator, key, modifiers)) {
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), key, modifiers);
  }
  // The closure takes over the new context and frees it when the widget is destroyed.
  g_signal_connect_data(widget, "activate", G_CALLBACK(on_item_activated), new ItemContext{&impl, item.id},
                        free_item_context, GConnectFlags{});
  return widget;
}

GtkWidget* build_menu(Backend::Impl& impl, const std::vector<MenuItem>& items, GtkMenuShell* shell) {
  for (const auto& item : items) gtk_menu_shell_append(shell, build_item(impl, item));
  return GTK_WIDGET(shell);
}

void add_edit_accelerator(GtkAccelGroup* group, const EditCommand& command) {
  guint key = 0;
  GdkModifierType modifiers{};
  if (!parse_accelerator(command.accelerator, key, modifiers)) return;
  GClosure* closure =
      g_cclosure_new(G_CALLBACK(on_edit_accelerator), const_cast<EditCommand*>(&command), nullptr);
  // The group takes ownership of the floating closure, so it is not unreferenced here.
  gtk_accel_group_connect(group, key, modifiers, GTK_ACCEL_VISIBLE, closure);
}

// Walks the same tree as build_menu but builds no widgets, so shortcuts also work in windows
// without a menu bar. Keys are bound here and merely shown there; a change to which items have a
// shortcut belongs in both.
void add_accelerators(Backend::Impl& impl, GtkAccelGroup* group, const std::vector<MenuItem>& items) {
  for (const auto& item : items) {
    add_accelerators(impl, group, item.children);
    if (const EditCommand* command = edit_command(item.edit)) {
      add_edit_accelerator(group, *command);
      continue;
    }
    guint key = 0;
    GdkModifierType modifiers{};
    // Separators and disabled items get no key, so a shortcut cannot trigger what the menu shows
    // as greyed out.
    if (item.id.empty() || item.accelerator.empty() || !item.enabled) continue;
    if (!parse_accelerator(item.accelerator, key, modifiers)) continue;
    GClosure* closure =
        g_cclosure_new(G_CALLBACK(on_accelerator), new ItemContext{&impl, item.id}, free_item_context);
    gtk_accel_group_connect(group, key, modifiers, GTK_ACCEL_VISIBLE, closure);
  }
}

// With no status notifier host on the bus the indicator falls back to a GtkStatusIcon and looks
// for its icon folder in the default theme's search path. When the folder is missing, that lookup
// (libayatana-appindicator 0.5.92) reads on past the list's end for as long as it finds null words
// and faults on reaching unmapped memory, as it does behind ASan's allocator. With the folder
// already in the path the lookup stops at it.
void add_icon_search_path(const std::string& folder) {
  GtkIconTheme* theme = gtk_icon_theme_get_default();
  gchar** paths = nullptr;
  gint count = 0;
  gtk_icon_theme_get_search_path(theme, &paths, &count);
  bool present = false;
  // Stops at the first match. Checking first also keeps the path from growing each time the tray
  // is set with the same folder.
  for (gint i = 0; i < count && !present; ++i) present = folder == paths[i];
  g_strfreev(paths);
  if (!present) gtk_icon_theme_append_search_path(theme, folder.c_str());
}

// Checks a whole menu tree before anything is built from it. On failure `bad` holds the first
// unreadable accelerator, parents before their children; an empty accelerator is fine.
bool accelerators_readable(const std::vector<MenuItem>& items, std::string& bad) {
  for (const auto& item : items) {
    guint key = 0;
    GdkModifierType modifiers{};
    if (!item.accelerator.empty() && !parse_accelerator(item.accelerator, key, modifiers)) {
      bad = item.accelerator;
      return false;
    }
    if (!accelerators_readable(item.children, bad)) return false;
  }
  return true;
}

class GtkMenus final : public Menus {
 public:
  explicit GtkMenus(Backend::Impl& impl) : impl_(impl) {}

  PlatformResult<void> set_app_menu(std::vector<MenuItem> menu) override {
    if (!on_main()) return fail(Error{"menus are built on the main thread"});
    std::string bad;
    // Tested before app_menu is replaced, so a rejected menu leaves the current one working.
    if (!accelerators_readable(menu, bad)) return fail(Error{"unreadable accelerator: " + bad});
    impl_.app_menu = std::move(menu);
    for (auto& [label, window] : impl_.windows) {
      if (window->application_menu) impl_.attach_app_menu(*window);
    }
    return {};
  }

  PlatformResult<void> set_tray(TraySpec tray) override {
    if (!on_main()) return fail(Error{"the tray is built on the main thread"});
    if (tray.id.empty()) return fail(Error{"the tray needs an id"});
    std::string icon = tray.icon.empty() ? "application-default-icon" : tray.icon;
    std::string theme_path;
    if (icon.find('/') != std::string::npos) {
      // An image file: the indicator takes a folder to search and a name without extension.
      std::filesystem::path file(icon);
      // `/opt/app/tray.png` splits into the folder `/opt/app` and the name `tray`.
      theme_path = file.parent_path().string();
      icon = file.stem().string();
    }
    // The indicator is made once and then updated in place, so the id of a later call has no
    // effect beyond having to be non-empty.
    if (!indicator_) {
      indicator_ = GObjectPtr<AppIndicator>::adopt(
          app_indicator_new(tray.id.c_str(), icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS));
      if (!indicator_) return fail(Error{"cannot create the tray icon"});
    }
    if (!theme_path.empty()) {
      // Must come before the indicator is given the folder, so that its lookup finds the entry
      // present.
      add_icon_search_path(theme_path);
      app_indicator_set_icon_theme_path(indicator_.get(), theme_path.c_str());
    }
    app_indicator_set_icon_full(indicator_.get(), icon.c_str(), tray.tooltip.c_str());
    app_indicator_set_title(indicator_.get(), tray.tooltip.c_str());
    // gtk_menu_new returns a floating reference; sinking it gives this class a firm hold on the
    // menu.
    auto menu = GObjectPtr<GtkWidget>::sink(gtk_menu_new());
    build_menu(impl_, tray.menu, GTK_MENU_SHELL(menu.get()));
    gtk_widget_show_all(menu.get());
    app_indicator_set_menu(indicator_.get(), GTK_MENU(menu.get()));
    // The previous menu is let go only now, when the indicator already has the new one.
    menu_ = std::move(menu);
    app_indicator_set_status(indicator_.get(), APP_INDICATOR_STATUS_ACTIVE);
    return {};
  }

 private:
  bool on_main() const { return impl_.shared->main_thread == std::this_thread::get_id(); }

  Backend::Impl& impl_;
  GObjectPtr<AppIndicator> indicator_;
  GObjectPtr<GtkWidget> menu_;
};

}  // namespace

// Rebuilds one window's shortcuts and menu bar from app_menu and can be repeated at will. The old
// accelerator group is removed first, or its keys would go on triggering items of the previous
// menu.
void Backend::Impl::attach_app_menu(WindowRecord& window) {
  if (window.accelerators) gtk_window_remove_accel_group(window.window, window.accelerators.get());
  window.accelerators = GObjectPtr<GtkAccelGroup>::adopt(gtk_accel_group_new());
  add_accelerators(*this, window.accelerators.get(), app_menu);
  gtk_window_add_accel_group(window.window, window.accelerators.get());
  if (window.menu_bar) {
    gtk_widget_destroy(window.menu_bar);
    window.menu_bar = nullptr;
  }
  // Comes after the accelerators are installed, so an undecorated window still has its shortcuts.
  // An empty menu leaves no bar.
  if (app_menu.empty() || !window.decorated) return;
  window.menu_bar = build_menu(*this, app_menu, GTK_MENU_SHELL(gtk_menu_bar_new()));
  gtk_box_pack_start(window.box, window.menu_bar, FALSE, FALSE, 0);
  gtk_widget_show_all(window.menu_bar);
  // show_all has just made the bar visible, so a fullscreen window needs it hidden again.
  if ((window.state & GDK_WINDOW_STATE_FULLSCREEN) != 0) gtk_widget_hide(window.menu_bar);
}

std::shared_ptr<Menus> make_menus(Backend::Impl& impl) {
  return std::make_shared<GtkMenus>(impl);
}

}  // namespace orlume::platform::gtk
