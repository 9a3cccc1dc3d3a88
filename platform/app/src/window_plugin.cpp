/*
 * Matches an incoming call against a fixed table of command names and runs the matching function
 * on the window that holds the calling web view. Each function turns a platform result into JSON
 * text or an error, and answer_window_plugin puts that into the reply. When no name matches, the
 * reply stays untouched and the call is still open for another handler.
 */
#include "window_plugin.hpp"

#include <string_view>

namespace orlume::platform::detail {

namespace {

// The JSON text of the answer.
using WindowAnswer = PlatformResult<std::string_view>;

constexpr std::string_view kNull = "null";

// Like kNull, these views point at string literals, so an answer stays valid after the function
// that made it returns.
std::string_view boolean(bool value) {
  return value ? "true" : "false";
}

WindowAnswer done(const PlatformResult<void>& result) {
  if (!result) return fail(result.error());
  return kNull;
}

WindowAnswer start_dragging(const Window& window) {
  return done(window.start_dragging());
}
WindowAnswer minimize(const Window& window) {
  return done(window.minimize());
}
WindowAnswer toggle_maximize(const Window& window) {
  return done(window.toggle_maximize());
}
// A double click in a drag region, like one on a title bar: a window of fixed size stays as it is.
WindowAnswer internal_toggle_maximize(const Window& window) {
  auto state = window.state();
  if (!state) return fail(state.error());
  // Answers null, just as a successful toggle does, so the page sees no error for the ignored
  // double click.
  if (!state->resizable) return kNull;
  return toggle_maximize(window);
}
// A close request like the window system's: the window-event hook may prevent it.
WindowAnswer close(const Window& window) {
  return done(window.close());
}
WindowAnswer is_fullscreen(const Window& window) {
  auto state = window.state();
  if (!state) return fail(state.error());
  return boolean(state->fullscreen);
}
WindowAnswer is_maximized(const Window& window) {
  auto state = window.state();
  if (!state) return fail(state.error());
  return boolean(state->maximized);
}

struct WindowCommand {
  std::string_view key;
  WindowAnswer (*run)(const Window&);
};

constexpr WindowCommand kWindowCommands[] = {
    {"plugin:window|start_dragging", &start_dragging},
    {"plugin:window|minimize", &minimize},
    {"plugin:window|toggle_maximize", &toggle_maximize},
    {"plugin:window|internal_toggle_maximize", &internal_toggle_maximize},
    {"plugin:window|close", &close},
    {"plugin:window|is_fullscreen", &is_fullscreen},
    {"plugin:window|is_maximized", &is_maximized},
};

}  // namespace

bool answer_window_plugin(Invocation& call) {
  for (const auto& command : kWindowCommands) {
    if (call.command != command.key) continue;
    // Looked up only once a name has matched, so a call meant for another handler never fails here
    // for want of a window.
    auto window = call.app.window(call.caller.window);
    if (!window) {
      call.reply.err_text("window not found: " + call.caller.window);
      return true;
    }
    auto answer = command.run(*window);
    if (answer) {
      // Already JSON, so it goes out as it stands: a maximized window gives the bare word true,
      // without quotes.
      call.reply.ok(std::string(*answer));
    } else {
      call.reply.err_text(answer.error().text);
    }
    return true;
  }
  return false;
}

}  // namespace orlume::platform::detail
