#pragma once
// What the application asks of windows and web views. Every window holds a web view with its own
// label; further web views may sit inside a window under labels of their own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orlume/platform/color.hpp"

namespace orlume::platform {

enum class Theme { light, dark };

// Where a web view's cookies, storage and cache live, and how far its pages are trusted.
enum class Isolation {
  application,  // the application's own store, kept on disk when the backend has a folder for it
  third_party,  // code from elsewhere: a store of its own, apart from the application's, and the
                // view is refused where web content cannot run sandboxed
  per_view,     // a fresh store for this view alone: nothing is shared with any other view, and
                // nothing outlives the view
};

// Decides each navigation of a web view by its target URL, in every frame; true allows it. Empty:
// every navigation is allowed.
using NavigationFilter = std::function<bool(std::string_view url)>;

struct WindowSpec {
  std::string label{};
  std::string title{};
  std::string url{};  // the page of the window's own web view (labelled like the window)
  int width = 800;
  int height = 600;
  std::optional<int> min_width{};
  std::optional<int> min_height{};
  bool visible = true;
  bool decorations = true;
  bool resizable = true;
  NavigationFilter navigation_allowed{};
  // Runs in the main frame of every page the window loads, before the page's own scripts.
  std::string init_script{};
  // Whether files dragged onto the window reach the page.
  bool file_drop = true;
  // The window this one belongs to: kept above it by the window system. It must exist.
  std::optional<std::string> parent{};
  // Whether the application's menu (its bar in a decorated window, and its shortcuts) belongs to this
  // window. A window with a parent belongs to its parent's menu and never has one of its own; a
  // window whose page is another program's (a web game) keeps its keys to itself.
  bool application_menu = true;
  Isolation isolation = Isolation::application;
  // Whether its pages may lock the pointer (games aim with it; the player ends it with Escape).
  bool pointer_lock = false;
};

// A web view's frame inside its window's content, in logical points.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// A web view placed inside an existing window (for example a payment page over the main page).
struct WebViewSpec {
  std::string label{};
  std::string window_label{};
  std::string url{};
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  NavigationFilter navigation_allowed{};
  Isolation isolation = Isolation::application;
  // The page asked for a new window or tab; none opens either way.
  std::function<void()> new_window_requested{};
};

// A window's content area in physical pixels, and how many of them make one logical point.
struct ContentSize {
  int width = 0;
  int height = 0;
  double scale = 1;
};

namespace change {
struct Show {};
struct Hide {};
struct Focus {};
struct Minimize {};
struct Unminimize {};
struct ToggleMaximize {};
struct RequestAttention {};
struct Reload {};
struct AlwaysOnTop {
  bool on = false;
};
struct Fullscreen {
  bool on = false;
};
struct SetTheme {
  std::optional<Theme> theme;  // none: follow the system
};
struct Background {
  Color color;
};
struct Title {
  std::string text;
};
}  // namespace change

using WindowChange =
    std::variant<change::Show, change::Hide, change::Focus, change::Minimize, change::Unminimize,
                 change::ToggleMaximize, change::RequestAttention, change::Reload, change::AlwaysOnTop,
                 change::Fullscreen, change::SetTheme, change::Background, change::Title>;

struct WindowState {
  bool visible = false;
  bool focused = false;
  bool minimized = false;
  bool maximized = false;
  bool fullscreen = false;
  bool always_on_top = false;
  bool resizable = true;
};

}  // namespace orlume::platform
