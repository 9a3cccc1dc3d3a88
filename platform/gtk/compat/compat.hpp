#pragma once
// GTK and WebKitGTK quirks of the versions we run on. Each workaround lives in its own file with
// the reason and the condition under which it can go.

namespace orlume::platform::gtk::compat {

// Process settings that must be in place before GTK and WebKit start: every program of ours that opens
// a window calls it first. It keeps GTK to X11 (a Wayland session runs us through XWayland).
void before_gtk_init();

}  // namespace orlume::platform::gtk::compat
