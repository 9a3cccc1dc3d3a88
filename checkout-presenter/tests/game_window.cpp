// A stand-in for a running game in the presenter's window tests: one plain X11 window with the
// given title and geometry, owned by this process (_NET_WM_PID), drawn in one flat colour, until
// the process is ended.
//
//   orlume-test-game-window TITLE X Y WIDTH HEIGHT

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: orlume-test-game-window TITLE X Y WIDTH HEIGHT\n");
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return 1;
  int screen = DefaultScreen(x);
  int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
  unsigned width = unsigned(std::atoi(argv[4])), height = unsigned(std::atoi(argv[5]));
  Window window = XCreateSimpleWindow(x, RootWindow(x, screen), left, top, width, height, 0, 0, 0x2e5d8a);
  XStoreName(x, window, argv[1]);
  long pid = getpid();
  XChangeProperty(x, window, XInternAtom(x, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  // Keep the asked position: the window manager would otherwise place it where it likes.
  XSizeHints hints{};
  hints.flags = USPosition | PPosition | USSize;
  hints.x = left;
  hints.y = top;
  hints.width = int(width);
  hints.height = int(height);
  XSetWMNormalHints(x, window, &hints);
  XMapWindow(x, window);
  for (XEvent event;;) XNextEvent(x, &event);
}
