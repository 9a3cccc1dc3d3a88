/*
 * Pins how a command name and its JSON arguments become one answer. The first tests drive the
 * application's own commands: argument errors are answered in the page's wording before a body
 * runs, names are compared whole, and a permission check stands in front of the dispatcher. The
 * last test swaps in a small table of coroutine commands that return a value, return a failure or
 * throw, and counts both the bodies run and the answers journalled. Those coroutines share one
 * atomic counter, which has to be reset before the calls it measures.
 */
#include "orlume/native/dispatch/dispatch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "orlume/testing/headless_application.hpp"

namespace orlume::native {
namespace {

TEST(Dispatch, ArgumentsThatCannotBeReadAreAnsweredAndTheBodyDoesNotRun) {
  test::HeadlessApplication fixture;
  struct Case {
    const char* command;
    const char* args;
    const char* error;
  } cases[] = {
      {"desktop_game_link", "{}",
       R"("invalid args `game` for command `desktop_game_link`: command desktop_game_link missing required key game")"},
      {"desktop_game_link", R"({"game":5})",
       R"("invalid args `game` for command `desktop_game_link`: invalid type: integer `5`, expected a string")"},
      {"desktop_set_theme", R"({"theme":5,"background":"#fff"})",
       R"("invalid args `theme` for command `desktop_set_theme`: invalid type: integer `5`, expected a string")"},
      {"desktop_set_theme", R"({"theme":"dark"})",
       R"("invalid args `background` for command `desktop_set_theme`: command desktop_set_theme missing required key background")"},
      {"desktop_set_theme", R"({"theme":"dark","background":"#ffff"})",
       R"("invalid args `background` for command `desktop_set_theme`: Invalid hex color length, must be either 3, 6 or 8, for example: #fff, #ffffff, or #ffffffff")"},
  };
  // Compared with a starting value, since opening the application may already have changed
  // windows. The last two rows matter most here: their theme reads well and only the background
  // fails, so a body that applied the theme before reading the rest would show up.
  const auto before = fixture.window_changes();
  for (const auto& c : cases) {
    auto answer = fixture.call(c.command, c.args);
    EXPECT_FALSE(answer.ok) << c.command << " " << c.args;
    EXPECT_EQ(answer.json, c.error) << c.command << " " << c.args;
  }
  EXPECT_EQ(fixture.window_changes(), before);  // no theme or background was set
}

TEST(Dispatch, MatchesNamesExactly) {
  struct Case {
    const char* name;
    bool found;
  } cases[] = {
      {"desktop_take_link", true},  {"Desktop_take_link", false},   {"desktop_take_link ", false},
      {"desktop_take_lin", false},  {"DESKTOP_TAKE_LINK", false},   {"", false},
      {"desktop_quit_shown", true}, {"desktop_quit_shown_", false},
  };
  for (const auto& c : cases) {
    const Command* command = find_command(commands(), c.name);
    EXPECT_EQ(command != nullptr, c.found) << "[" << c.name << "]";
    // A miss is a null pointer, so the name is compared only on a hit. That second check catches a
    // lookup that returns a neighbouring row.
    if (command) {
      EXPECT_EQ(command->name, c.name);
    }
  }
}

// The application with a permission check that grants every name, so the dispatcher sees them all.
platform::Builder open_application(const ApplicationState& state) {
  platform::Builder builder = application(state, Launch{});
  builder.permission_check([](const platform::Caller&, std::string_view) { return true; });
  return builder;
}

TEST(Dispatch, UnmatchedNamesAreLeftForTheFrameworkToAnswer) {
  test::HeadlessApplication open(&open_application);
  for (const char* name : {"Desktop_take_link", "desktop_take_link ", "desktop_take_links", "desktop_take"}) {
    auto answer = open.call(name);
    EXPECT_FALSE(answer.ok);
    // The name comes back exactly as asked, trailing space included, inside a JSON string.
    EXPECT_EQ(answer.json, "\"Command " + std::string(name) + " not found\"");
  }
  // The same builder answers the real name, so the refusals above come from the spelling alone.
  EXPECT_EQ(open.call("desktop_take_link").json, "null");
}

TEST(Dispatch, TheCommandAuthorityDecidesBeforeTheDispatcher) {
  test::HeadlessApplication fixture;
  // This webview sits inside the main window, so the check has to tell callers apart by webview
  // label and not by window.
  ASSERT_TRUE(
      fixture.app
          ->create_webview(platform::WebViewSpec{
              .label = "sparks-checkout", .window_label = "main", .url = "https://pay.example/checkout"})
          .has_value());
  EXPECT_EQ(fixture.call("desktop_take_link", "{}", "sparks-checkout").json,
            R"("Command desktop_take_link not allowed by ACL")");
  // Under the application's own check a misspelt name is refused for permission, not as "not
  // found", which is why the test above needs a check that grants everything.
  EXPECT_EQ(fixture.call("Desktop_take_link").json, R"("Command Desktop_take_link not allowed by ACL")");
  EXPECT_EQ(fixture.call("desktop_purchase_message").json,
            R"("Command desktop_purchase_message not allowed by ACL")");
  // Granted: the dispatcher answers, here refusing the missing argument.
  EXPECT_EQ(
      fixture.call("desktop_private_join").json,
      R"("invalid args `requestId` for command `desktop_private_join`: command desktop_private_join missing required key requestId")");
}

// ---- rows run as tasks, on a table of the test's own ----

std::atomic<int> task_runs{0};

// The text is taken by value so the coroutine frame owns it while the task runs; a reference could
// outlive the caller's string.
async::awaitable<Result<std::string, std::string>> echo(std::string text) {
  ++task_runs;
  co_return text;
}
async::awaitable<Result<void, std::string>> refuse(std::string) {
  ++task_runs;
  co_return fail(std::string("unavailable"));
}
async::awaitable<Result<void, std::string>> crash(std::string) {
  ++task_runs;
  throw std::runtime_error("inside the task");
  // Never reached, but the co_return makes this function a coroutine. Without it the throw would
  // leave the plain call itself instead of ending the awaited task.
  co_return Result<void, std::string>{};
}

constexpr Command kTaskRows[] = {
    task_command<&echo, Page<"text", std::string>>("test_echo"),
    task_command<&refuse, Page<"text", std::string>>("test_refuse"),
    task_command<&crash, Page<"text", std::string>>("test_crash"),
};

platform::Builder task_application(const ApplicationState& state) {
  platform::Builder builder;
  builder.manage(state.runtime);
  builder.permission_check([](const platform::Caller&, std::string_view) { return true; });
  builder.invoke_handler([](platform::Invocation& call) { return dispatch(kTaskRows, call); });
  builder.setup([](const platform::App& app) { return app.create_window(main_window_spec()); });
  return builder;
}

TEST(Dispatch, TasksAnswerOnceHoweverTheyEnd) {
  test::HeadlessApplication fixture(&task_application);
  // The counter outlives a single test run, so a repeated run in one process would otherwise start
  // from the earlier total.
  task_runs = 0;
  struct Case {
    const char* command;
    const char* args;
    bool ok;
    const char* json;
  } cases[] = {
      {"test_echo", R"({"text":"hi"})", true, R"("hi")"},
      {"test_refuse", R"({"text":"hi"})", false, R"("unavailable")"},
      {"test_crash", R"({"text":"hi"})", false, R"("the command ended without an answer")"},
      {"test_echo", "{}", false,
       R"("invalid args `text` for command `test_echo`: command test_echo missing required key text")"},
  };
  for (const auto& c : cases) {
    auto answer = fixture.call(c.command, c.args);
    EXPECT_EQ(answer.ok, c.ok) << c.command;
    EXPECT_EQ(answer.json, c.json) << c.command;
  }
  // Four calls, three runs: echo, refuse and crash each count themselves on entry, even when they
  // then fail, and the echo without `text` never starts.
  EXPECT_EQ(task_runs.load(), 3);  // the body does not run without its argument
  // A second answer would come as a task ends, on its worker: let every worker finish, then check.
  fixture.settle_workers();
  EXPECT_EQ(fixture.journal->all<platform::headless::entry::Answer>().size(), std::size(cases));
}

}  // namespace
}  // namespace orlume::native
