#pragma once
// Events that the framework hands to the application's hooks.

#include <string>
#include <variant>

namespace orlume::platform {

namespace window_event {
struct Focused {
  bool focused = false;
};
// Asked to close (by the user or by App::close_window); a hook may prevent it.
struct CloseRequested {};
struct Destroyed {};
// The content area changed its size or its scale factor.
struct Resized {};
}  // namespace window_event

struct WindowEvent {
  std::variant<window_event::Focused, window_event::CloseRequested, window_event::Destroyed,
               window_event::Resized>
      kind;
  bool close_prevented = false;
  void prevent_close() { close_prevented = true; }
};

namespace run_event {
struct Ready {};
// The loop is asked to end (App::exit, last window gone); a hook may prevent it.
struct ExitRequested {
  int code = 0;
};
struct Exit {};
}  // namespace run_event

struct RunEvent {
  std::variant<run_event::Ready, run_event::ExitRequested, run_event::Exit> kind;
  bool exit_prevented = false;
  void prevent_exit() { exit_prevented = true; }
};

}  // namespace orlume::platform
