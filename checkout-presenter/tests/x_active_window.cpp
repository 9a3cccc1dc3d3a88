// Names WINDOW (0 for none) as the root's _NET_ACTIVE_WINDOW, as a window manager does when it hands
// the focus over, so the presenter's window test can put the desktop through a moment with no active
// window without depending on when the window manager's own moment falls.
//
//   orlume-test-x-active-window WINDOW

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orlume-test-x-active-window WINDOW\n");
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return 1;
  unsigned long window = std::strtoul(argv[1], nullptr, 0);
  XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&window), 1);
  XCloseDisplay(x);
  return 0;
}
