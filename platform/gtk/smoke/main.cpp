// orlume-gtk-smoke: drives the GTK backend end to end on a real display (Xvfb in tests).
//
//   orlume-gtk-smoke [--screenshot FILE]
//       Opens a window on the asset scheme whose page calls a command through the bridge with a
//       channel, receives three channel messages and an event from a worker thread in send order,
//       has a foreign frame try the message handler, then loads a data: and a file: page that try
//       a command too. Exits 0 when every check holds. With --screenshot, the screen is captured
//       (ImageMagick's import) once the page has reported.
//   orlume-gtk-smoke --instance [ARG...]
//       Claims the single instance. The first launch prints "ready <socket>" and waits; a later
//       launch hands over its arguments and working directory and exits 0 at once; the first then
//       prints "second-launch cwd=<dir> args=<a|b|...>" and exits 0.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "smoke_app.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--instance") {
    return orlume::platform::gtk::smoke::run_instance(std::vector<std::string>(args.begin() + 1, args.end()));
  }
  std::optional<std::string> screenshot;
  if (args.size() == 2 && args[0] == "--screenshot") {
    screenshot = args[1];
  } else if (!args.empty()) {
    std::fprintf(stderr, "usage: orlume-gtk-smoke [--screenshot FILE] | --instance [ARG...]\n");
    return 2;
  }
  return orlume::platform::gtk::smoke::run_bridge(screenshot);
}
