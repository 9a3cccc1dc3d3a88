#include "compat/compat.hpp"

#include <gdk/gdk.h>

#include "compat/workarounds.hpp"

namespace orlume::platform::gtk::compat {

void before_gtk_init() {
  disable_dmabuf_renderer_without_gpu();
  // X11 in a Wayland session too (through XWayland), in every program of ours that opens a window:
  // Wayland keeps no window above another program's full-screen window, puts none where its program
  // asks, tells no program which window is active or where another program's is, and gives the focus
  // back to none, which the checkout panel over a game and the main window raised over one need.
  gdk_set_allowed_backends("x11");
}

}  // namespace orlume::platform::gtk::compat
