#pragma once
// The plugins as abstract services. Each backend supplies all of them; a backend that cannot do
// one supplies an implementation that fails with a clear error.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/io_error.hpp"
#include "orlume/platform/error.hpp"

namespace orlume::platform {

// Hands an address to the system (default browser, mail client, the application for its scheme).
class Opener {
 public:
  virtual ~Opener() = default;
  virtual PlatformResult<void> open_url(const std::string& url) = 0;
};

struct Notification {
  std::string title;
  std::string body;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual PlatformResult<void> notify(const Notification& notification) = 0;
};

struct MessageDialog {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;  // in display order
};
inline constexpr std::size_t kMaxMessageButtons = 3;
// Whether a backend may show the dialog: one to three buttons. A refusal is logged; the backend
// answers it as dismissed.
[[nodiscard]] bool message_dialog_allowed(const MessageDialog& dialog);
struct FolderDialog {
  std::string title;
  std::optional<std::string> start;
};
// A named choice of file types the save dialog offers, such as "Text" for "*.txt".
struct FileFilter {
  std::string name;
  std::vector<std::string> patterns;  // shell patterns of file names: "*.txt"
  bool operator==(const FileFilter&) const = default;
};
struct SaveDialog {
  std::string title;
  std::string file_name;
  std::optional<std::string> start;
  std::vector<FileFilter> filters{};  // in display order, the first one chosen; none: all files
};

// Dialogs never block the caller: the answer arrives through the callback, on a thread of the
// backend's choosing (never while the caller still holds the call).
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The pressed button's text, none when the dialog was dismissed.
  virtual void message(MessageDialog dialog,
                       std::move_only_function<void(std::optional<std::string>)> done) = 0;
  // The chosen folder's path, or its address when it is not on this computer; none when cancelled.
  virtual void pick_folder(FolderDialog dialog,
                           std::move_only_function<void(std::optional<std::string>)> done) = 0;
  virtual void save_file(SaveDialog dialog,
                         std::move_only_function<void(std::optional<std::string>)> done) = 0;
};

// Start at login, with the arguments fixed when the backend was made.
class Autostart {
 public:
  virtual ~Autostart() = default;
  virtual IoResult<void> enable() = 0;
  virtual IoResult<void> disable() = 0;
  virtual IoResult<bool> is_enabled() = 0;
};

struct LaunchRequest {
  std::vector<std::string> args;
  std::string cwd;
};

// One running instance per user: a second launch hands its arguments to the first and ends.
class SingleInstance {
 public:
  virtual ~SingleInstance() = default;
  // True when this process is the first instance; then `second` receives later launches on the
  // main thread. False when another instance took the arguments (this one should exit).
  virtual IoResult<bool> claim(const LaunchRequest& own,
                               std::move_only_function<void(LaunchRequest)> second) = 0;
};

// The editing items every platform predefines. Each has the platform's own text and shortcut and
// acts on the focused web view of the window it is chosen in; it never reaches the menu-event hook.
enum class EditItem { none, undo, redo, cut, copy, paste, select_all };

struct MenuItem {
  std::string id;  // empty: a separator, unless `edit` names a predefined item
  std::string text;
  bool enabled = true;
  std::vector<MenuItem> children;  // non-empty: a submenu titled `text`
  std::string accelerator{};       // "CmdOrCtrl+Q", "Ctrl+Shift+N"; empty: none
  EditItem edit = EditItem::none;  // a predefined item: id, text and accelerator are the platform's
};

struct TraySpec {
  std::string id;
  std::string tooltip;
  std::vector<MenuItem> menu;
  std::string icon{};  // an icon name of the theme or an image file's path
};

// The application menu and the tray; chosen items reach the menu-event hook by id.
class Menus {
 public:
  virtual ~Menus() = default;
  virtual PlatformResult<void> set_app_menu(std::vector<MenuItem> menu) = 0;
  virtual PlatformResult<void> set_tray(TraySpec tray) = 0;
};

}  // namespace orlume::platform
