#pragma once
// What the presenter's core asks of the world around it: the window system and the process
// (Platform), the page in its web view (Page) and the monotonic clock (Clock). The GTK/X11 backend
// implements them for real; the core's tests with fakes.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlume/checkout_presenter/geometry.hpp"

namespace orlume::checkout_presenter {

class Platform {
 public:
  virtual ~Platform() = default;
  // The process that owns the frontmost (active) window, if any.
  [[nodiscard]] virtual std::optional<pid_t> frontmost_pid() = 0;
  // The bounds of the game's frontmost window on screen, if it has one.
  [[nodiscard]] virtual std::optional<Rect> game_window_bounds() = 0;
  [[nodiscard]] virtual std::vector<Monitor> monitors() = 0;
  [[nodiscard]] virtual std::optional<std::size_t> primary_monitor() = 0;
  [[nodiscard]] virtual std::optional<Point> pointer() = 0;
  virtual void place_panel(const Rect& frame) = 0;
  // Brings the panel to the front above every window, without taking the keyboard focus.
  virtual void show_panel() = 0;
  virtual void hide_panel() = 0;
  [[nodiscard]] virtual bool panel_is_key() = 0;
  // Writes one whole line (its line feed included) to standard output in one piece.
  virtual void write_output(std::string_view line) = 0;
  // The orderly end of the program (exit status 0).
  virtual void terminate() = 0;
};

class Page {
 public:
  virtual ~Page() = default;
  // Runs `script` in the page, after every script handed over before it. A failure comes back
  // through Presenter::script_failed.
  virtual void evaluate(std::string script) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::chrono::steady_clock::duration now() = 0;
};

}  // namespace orlume::checkout_presenter
