#pragma once
// The icon every window of the process shows (in the task bar, the window switcher and its frame),
// from an image the program carries, so it needs no installed desktop entry or icon theme.

#include <optional>
#include <string>
#include <string_view>

namespace orlume::platform::gtk::window_icon {

// Makes `image` (a file's bytes in a format GdkPixbuf reads: PNG, or SVG where its loader is
// installed) the icon of every window opened from now on, at the sizes desktops ask for. Answers
// why not when the image cannot be read; windows then keep the window system's default.
std::optional<std::string> set_default(std::string_view image);

}  // namespace orlume::platform::gtk::window_icon
