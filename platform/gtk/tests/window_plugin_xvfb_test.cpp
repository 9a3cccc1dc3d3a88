// The window plugin on real GTK windows, under Xvfb. Xvfb runs no window manager, so a mapped
// window's maximize or minimize request would go unanswered; GDK applies those requests itself to
// a realized window that is not mapped, which lets the whole path run: the call, the GTK request,
// the window-state event and the state the frame reads back.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gtk_window_test_support.hpp"

namespace orlume::platform {
namespace {

using gtk_test::pump_until;
using gtk_test::toplevel_titled;

constexpr const char* kTitle = "window plugin test";

struct GtkApp {
  std::optional<App> app;
  std::vector<std::string> close_requests;

  // "main" hides on a close request, as the application's hook does; other windows close.
  explicit GtkApp(bool visible) {
    Builder builder;
    builder.permission_check([](const Caller& caller, std::string_view) { return caller.webview == "main"; });
    builder.on_window_event([this](const App& app, std::string_view label, WindowEvent& event) {
      if (!std::holds_alternative<window_event::CloseRequested>(event.kind)) return;
      close_requests.emplace_back(label);
      event.prevent_close();
      (void)app.window(label)->hide();
    });
    auto built =
        gtk_test::build_on_gtk(std::move(builder), "games.orlume.window-plugin-test", "Window plugin test");
    if (!built) {
      ADD_FAILURE() << built.error().text;
      return;
    }
    app.emplace(*built);
    auto created = app->create_window(
        WindowSpec{.label = "main", .title = kTitle, .url = "about:blank", .visible = visible});
    EXPECT_TRUE(created.has_value());
  }

  // Calls a command as the page in "main" would and returns its answer.
  Answer call(std::string command) {
    std::optional<Answer> answer;
    Host(app->core().get()).page_call(PageCall{"main", std::move(command), "{}", Reply([&answer](Answer a) {
                                                 answer = a;
                                               })});
    EXPECT_TRUE(pump_until([&] { return answer.has_value(); }));
    return answer.value_or(Answer{false, "no answer"});
  }

  bool wait_for_state(const std::function<bool(const WindowState&)>& holds) {
    return pump_until([&] {
      auto state = app->window("main")->state();
      return state && holds(*state);
    });
  }
};

TEST(GtkWindowPlugin, MaximizeRestoreAndMinimizeReachTheWindowAndItsStateIsAnsweredBack) {
  GtkApp fixture(false);
  ASSERT_TRUE(fixture.app.has_value());
  GtkWindow* window = toplevel_titled(kTitle);
  ASSERT_NE(window, nullptr);
  gtk_widget_realize(GTK_WIDGET(window));

  EXPECT_EQ(fixture.call("plugin:window|is_maximized").json, "false");
  EXPECT_EQ(fixture.call("plugin:window|is_fullscreen").json, "false");

  EXPECT_EQ(fixture.call("plugin:window|toggle_maximize").json, "null");
  ASSERT_TRUE(fixture.wait_for_state([](const WindowState& s) { return s.maximized; }));
  EXPECT_EQ(fixture.call("plugin:window|is_maximized").json, "true");

  EXPECT_EQ(fixture.call("plugin:window|internal_toggle_maximize").json, "null");
  ASSERT_TRUE(fixture.wait_for_state([](const WindowState& s) { return !s.maximized; }));
  EXPECT_EQ(fixture.call("plugin:window|is_maximized").json, "false");

  EXPECT_EQ(fixture.call("plugin:window|minimize").json, "null");
  EXPECT_TRUE(fixture.wait_for_state([](const WindowState& s) { return s.minimized; }));

  ASSERT_TRUE(fixture.app->window("main")->set_fullscreen(true).has_value());
  ASSERT_TRUE(fixture.wait_for_state([](const WindowState& s) { return s.fullscreen; }));
  EXPECT_EQ(fixture.call("plugin:window|is_fullscreen").json, "true");
}

TEST(GtkWindowPlugin, AFixedSizeWindowIgnoresADoubleClickInItsDragRegion) {
  GtkApp fixture(false);
  ASSERT_TRUE(fixture.app.has_value());
  GtkWindow* window = toplevel_titled(kTitle);
  ASSERT_NE(window, nullptr);
  gtk_widget_realize(GTK_WIDGET(window));
  gtk_window_set_resizable(window, FALSE);

  // GDK sets an unmapped window's state as soon as it is asked, before the event reports it.
  auto gdk_maximized = [window] {
    return (gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(window))) & GDK_WINDOW_STATE_MAXIMIZED) !=
           0;
  };
  EXPECT_EQ(fixture.call("plugin:window|internal_toggle_maximize").json, "null");
  EXPECT_FALSE(gdk_maximized());
  EXPECT_EQ(fixture.call("plugin:window|toggle_maximize").json, "null");
  EXPECT_TRUE(gdk_maximized()) << "the caption button still maximizes";
  ASSERT_TRUE(fixture.wait_for_state([](const WindowState& s) { return s.maximized; }));
  EXPECT_EQ(fixture.call("plugin:window|is_maximized").json, "true");
}

TEST(GtkWindowPlugin, DraggingWithNoButtonHeldAndClosingAreAnsweredOnAShownWindow) {
  GtkApp fixture(true);
  ASSERT_TRUE(fixture.app.has_value());
  ASSERT_TRUE(fixture.wait_for_state([](const WindowState& s) { return s.visible; }));

  // No button is down on the Xvfb pointer: nothing begins, and the page is answered.
  EXPECT_EQ(fixture.call("plugin:window|start_dragging").json, "null");

  EXPECT_EQ(fixture.call("plugin:window|close").json, "null");
  EXPECT_EQ(fixture.close_requests, std::vector<std::string>{"main"});
  auto state = fixture.app->window("main")->state();
  ASSERT_TRUE(state.has_value()) << "the hook kept the window";
  EXPECT_FALSE(state->visible);
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(toplevel_titled(kTitle))));
}

}  // namespace
}  // namespace orlume::platform
