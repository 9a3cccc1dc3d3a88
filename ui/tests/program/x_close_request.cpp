// orlume-x-close-request WINDOW: asks an X window to close the way a window manager does when the
// user clicks the close button (a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW). Tests on
// a bare Xvfb screen have no window manager to do it. Exit status 0 when the request was delivered,
// 1 when the display or the window is not there, 2 for a usage error.

#include <X11/Xlib.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

bool window_missing = false;

int note_error(Display*, XErrorEvent*) {
  window_missing = true;
  return 0;
}

bool parse_window(std::string_view text, Window& window) {
  unsigned long value = 0;
  int base = 10;
  if (text.starts_with("0x")) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0) return false;
  window = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Window window = 0;
  if (argc != 2 || !parse_window(argv[1], window)) {
    std::fputs("usage: orlume-x-close-request WINDOW (decimal or 0x hexadecimal id)\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("orlume-x-close-request: cannot open the display\n", stderr);
    return 1;
  }
  XSetErrorHandler(note_error);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  if (window_missing) {
    std::fprintf(stderr, "orlume-x-close-request: no window %s\n", argv[1]);
    return 1;
  }
  return 0;
}
