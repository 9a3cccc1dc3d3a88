// The framework's window plugin: the calls of a page-drawn window frame, each acting on the window
// that holds the calling web view, behind the permission check.

#include <gtest/gtest.h>

#include "headless_app.hpp"
#include "orlume/platform/invocation.hpp"

namespace orlume::platform {
namespace {

using headless::entry::Window;

constexpr const char* kStartDragging = "plugin:window|start_dragging";
constexpr const char* kMinimize = "plugin:window|minimize";
constexpr const char* kToggleMaximize = "plugin:window|toggle_maximize";
constexpr const char* kDoubleClick = "plugin:window|internal_toggle_maximize";
constexpr const char* kClose = "plugin:window|close";
constexpr const char* kIsFullscreen = "plugin:window|is_fullscreen";
constexpr const char* kIsMaximized = "plugin:window|is_maximized";

// The full set, so that the refusal test can try each command in turn.
constexpr const char* kAllCommands[] = {kStartDragging, kMinimize,     kToggleMaximize, kDoubleClick,
                                        kClose,         kIsFullscreen, kIsMaximized};

// Window changes recorded since `from`.
std::vector<Window> changes_since(const test::HeadlessApp& fixture, std::size_t from) {
  auto all = fixture.journal->all<Window>();
  // The minimum keeps the start from passing the end when from is larger than the list.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

// A window "second" beside "main", and a web view "inner" inside "main".
void add_second_window_and_inner_view(test::HeadlessApp& fixture, bool second_resizable = true) {
  ASSERT_TRUE(
      fixture.app
          ->create_window(WindowSpec{.label = "second", .url = test::kPage, .resizable = second_resizable})
          .has_value());
  ASSERT_TRUE(
      fixture.app->create_webview(WebViewSpec{.label = "inner", .window_label = "main", .url = test::kPage})
          .has_value());
}

// One call and its expected effect. There is no field for a refusal, because run_steps expects
// each step to succeed.
struct Step {
  const char* webview;
  const char* command;
  const char* args;
  const char* answer;            // the JSON body of a successful answer
  std::vector<Window> recorded;  // what the call changed, in order
  const char* why;
};

// Runs the steps against one application, so window state carries over and their order matters.
void run_steps(test::HeadlessApp& fixture, const std::vector<Step>& steps) {
  for (const auto& step : steps) {
    // Counted right before the call, which leaves out entries from creating windows and from
    // earlier steps.
    const auto before = fixture.journal->all<Window>().size();
    const auto answer = fixture.call(step.webview, step.command, step.args);
    EXPECT_TRUE(answer.ok) << step.why << ": " << answer.json;
    EXPECT_EQ(answer.json, step.answer) << step.why;
    // Compares the whole list, so a step with an empty one also proves that the call changed
    // nothing.
    EXPECT_EQ(changes_since(fixture, before), step.recorded) << step.why;
  }
}

TEST(WindowPlugin, EachCommandActsOnTheCallersWindowAndAnswersNullOrABoolean) {
  test::HeadlessApp fixture(test::allow_all(Builder{}));
  // Maximized goes on, off, on and off again through the four toggles, alternating between button
  // and double click. The state read afterwards must therefore be restored and minimized.
  run_steps(
      fixture,
      {
          {"main", kIsMaximized, "{}", "false", {}, "a new window is not maximized"},
          {"main", kIsFullscreen, "{}", "false", {}, "nor full-screen"},
          {"main", kToggleMaximize, "{}", "null", {{"main", "maximized on"}}, "the caption button maximizes"},
          {"main", kIsMaximized, "{}", "true", {}, "and the frame learns it"},
          {"main", kDoubleClick, "{}", "null", {{"main", "maximized off"}}, "a double click restores"},
          {"main", kIsMaximized, "{}", "false", {}, "restored"},
          {"main", kDoubleClick, "{}", "null", {{"main", "maximized on"}}, "a second double click maximizes"},
          {"main",
           kToggleMaximize,
           R"({"label":"second"})",
           "null",
           {{"main", "maximized off"}},
           "arguments are not read: a label names no other window"},
          {"main", kMinimize, "{}", "null", {{"main", "minimized"}}, "the caption button minimizes"},
          {"main", kStartDragging, "{}", "null", {{"main", "dragging"}}, "a press on the drag region moves"},
          {"main", kStartDragging, "null", "null", {{"main", "dragging"}}, "even without an argument object"},
      });
  const auto state = fixture.app->window("main")->state();
  ASSERT_TRUE(state.has_value());
  // Still minimized after the two drags, which are recorded but do not bring the window back.
  EXPECT_TRUE(state->minimized);
  EXPECT_FALSE(state->maximized);
  // Set through the window itself, since the plugin has a command to ask about full screen but
  // none to change it.
  ASSERT_TRUE(fixture.app->window("main")->set_fullscreen(true).has_value());
  EXPECT_EQ(fixture.call("main", kIsFullscreen).json, "true");
}

TEST(WindowPlugin, ActsOnTheWindowThatHoldsTheCallingWebView) {
  test::HeadlessApp fixture(test::allow_all(Builder{}));
  // Adds the two cases that tell window from web view: a second window with its own page, and a
  // second web view inside the first window.
  add_second_window_and_inner_view(fixture);
  // The first three steps show that the windows keep separate states. The last two go through
  // "inner", whose label names no window, so its calls must be resolved to "main".
  run_steps(
      fixture,
      {
          {"second", kToggleMaximize, "{}", "null", {{"second", "maximized on"}}, "the second window's own"},
          {"main", kIsMaximized, "{}", "false", {}, "main is untouched"},
          {"second", kIsMaximized, "{}", "true", {}, "the second window answers for itself"},
          {"inner",
           kToggleMaximize,
           "{}",
           "null",
           {{"main", "maximized on"}},
           "a web view inside main acts on main"},
          {"inner", kIsMaximized, "{}", "true", {}, "and asks about main"},
      });
}

TEST(WindowPlugin, AFixedSizeWindowIgnoresADoubleClickButNotTheCaptionButton) {
  test::HeadlessApp fixture(test::allow_all(Builder{}));
  // Makes "second" a window of fixed size.
  add_second_window_and_inner_view(fixture, false);
  // The double click is answered with null as if it had worked, so only the empty record and the
  // following question show that it was ignored. The button's command does not look at whether the
  // window can be resized.
  run_steps(fixture, {
                         {"second", kDoubleClick, "{}", "null", {}, "a window of fixed size stays as it is"},
                         {"second", kIsMaximized, "{}", "false", {}, "still restored"},
                         {"second",
                          kToggleMaximize,
                          "{}",
                          "null",
                          {{"second", "maximized on"}},
                          "the button still maximizes"},
                     });
}

TEST(WindowPlugin, CloseIsACloseRequestThatTheWindowHookMayTurnIntoHiding) {
  Builder builder = test::allow_all(Builder{});
  std::vector<std::string> requests;
  builder.on_window_event([&requests](const App& app, std::string_view label, WindowEvent& event) {
    // The hook receives other window events as well, and only close requests matter here.
    if (!std::holds_alternative<window_event::CloseRequested>(event.kind)) return;
    requests.emplace_back(label);
    // Returning without preventing anything lets the other window's close go ahead.
    if (label != "main") return;
    // Without this the window would close; hiding alone does not stop it.
    event.prevent_close();
    (void)app.window(label)->hide();
  });
  test::HeadlessApp fixture(std::move(builder));
  add_second_window_and_inner_view(fixture);
  run_steps(fixture,
            {
                {"main", kClose, "{}", "null", {{"main", "hidden"}}, "main hides instead of closing"},
                {"second", kClose, "{}", "null", {{"second", "closed"}}, "another window closes"},
            });
  // Both closes passed through the hook, so the command asks for a close and does not force it.
  EXPECT_EQ(requests, (std::vector<std::string>{"main", "second"}));
  // The hidden window is still listed, while "inner" is a web view and never counts as a window.
  EXPECT_EQ(fixture.app->window_labels(), std::vector<std::string>{"main"});
}

TEST(WindowPlugin, RefusedCallersChangeNothingAndOtherWindowCommandsAreNotFound) {
  Builder builder;
  // Like the application's table: the window commands belong to the main page alone.
  builder.permission_check([](const Caller& caller, std::string_view command) {
    // Other web views keep all commands outside the prefix. The bar is part of the prefix, so a
    // name beginning with "plugin:windows" does not match it.
    return caller.webview == "main" || !command.starts_with("plugin:window|");
  });
  std::vector<std::string> handled;
  builder.invoke_handler([&handled](Invocation& call) {
    handled.push_back(call.command);
    // Declines everything, so whatever gets this far ends as not found.
    return false;
  });
  test::HeadlessApp fixture(std::move(builder));
  ASSERT_TRUE(fixture.app->create_window(WindowSpec{.label = "purchase-1", .url = test::kPage}).has_value());
  // Taken after both windows exist, and used again at the end to cover both loops.
  const auto before = fixture.journal->all<Window>().size();
  for (const char* command : kAllCommands) {
    const auto answer = fixture.call("purchase-1", command);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_EQ(answer.json, "\"Command " + std::string(command) + " not allowed by ACL\"");
  }
  EXPECT_EQ(changes_since(fixture, before), std::vector<Window>{}) << "a refused call runs nothing";
  // Close was among the refused commands, and "purchase-1" is still open.
  EXPECT_EQ(fixture.app->window_labels(), (std::vector<std::string>{"main", "purchase-1"}));

  struct Case {
    const char* command;
    const char* why;
  } unknown[] = {
      {"plugin:window|set_title", "a framework command outside the plugin's seven"},
      {"plugin:window|Minimize", "names match exactly"},
      {"plugin:window|minimize ", "a trailing blank is another name"},
      {"plugin:windows|minimize", "another plugin's name"},
  };
  // These calls come from "main", which the check lets through, so the error must be "not found"
  // and not a refusal.
  for (const auto& c : unknown) {
    const auto answer = fixture.call("main", c.command);
    EXPECT_FALSE(answer.ok) << c.why;
    EXPECT_EQ(answer.json, "\"Command " + std::string(c.command) + " not found\"") << c.why;
  }
  EXPECT_EQ(changes_since(fixture, before), std::vector<Window>{});
  // Only the names the plugin does not know reach the application's handler.
  EXPECT_EQ(handled, (std::vector<std::string>{"plugin:window|set_title", "plugin:window|Minimize",
                                               "plugin:window|minimize ", "plugin:windows|minimize"}));
}

}  // namespace
}  // namespace orlume::platform
