#pragma once
// The framework's own "window" plugin: the calls a page-drawn window frame makes on the window that
// holds the calling web view (drag, minimize, maximize, close, and its state for the caption
// buttons). Runs after the permission check, before the application's command handler.

#include "orlume/platform/invocation.hpp"

namespace orlume::platform::detail {

// Answers "plugin:window|start_dragging", "minimize", "toggle_maximize",
// "internal_toggle_maximize" and "close" with null, "is_fullscreen" and "is_maximized" with a
// boolean, and returns true; leaves any other call untouched and returns false. Arguments are not
// read: every call acts on the caller's own window.
bool answer_window_plugin(Invocation& call);

}  // namespace orlume::platform::detail
