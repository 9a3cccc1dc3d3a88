/*
 * Drives an application on the headless backend and checks three things: the results it returns,
 * the entries its journal records and the events its hooks see. Each test builds a fixture holding
 * the app, the backend and the journal, calls the app, and plays the user or the event loop
 * through the backend. Queued work such as dialog answers arrives only when the backend pumps, so
 * pumping comes before those checks. Variables captured by reference in a hook are declared before
 * the fixture, so they outlive the application.
 */
#include <gtest/gtest.h>

#include <thread>

#include "headless_app.hpp"
#include "orlume/testing/captured_log.hpp"

namespace orlume::platform {
namespace {

using headless::entry::Window;

// The journal is read by entry type, so a test compares just its window entries, in the order they
// were recorded.
std::vector<Window> window_entries(const test::HeadlessApp& fixture) {
  return fixture.journal->all<Window>();
}

TEST(Windows, CreationAndChangesAreRecordedInOrder) {
  // With false the fixture leaves "main" uncreated; the tests that omit the argument find it
  // already there.
  test::HeadlessApp fixture(Builder{}, false);
  // Created invisible, so the later show() accounts for the single "shown" entry.
  ASSERT_TRUE(fixture.app->create_window(WindowSpec{.label = "main", .url = test::kPage, .visible = false})
                  .has_value());
  auto main = fixture.app->window("main");
  ASSERT_TRUE(main.has_value());
  ASSERT_TRUE(main->show().has_value());
  ASSERT_TRUE(main->set_theme(Theme::dark).has_value());
  ASSERT_TRUE(main->set_background(Color{10, 10, 10, 255}).has_value());
  ASSERT_TRUE(main->set_fullscreen(true).has_value());
  ASSERT_TRUE(main->hide().has_value());
  // The colour is written as two hex digits per channel with alpha last: 10 is 0a and 255 is ff,
  // giving #0a0a0aff.
  std::vector<Window> expected{{"main", "created"},       {"main", "shown"},
                               {"main", "theme dark"},    {"main", "background #0a0a0aff"},
                               {"main", "fullscreen on"}, {"main", "hidden"}};
  EXPECT_EQ(window_entries(fixture), expected);
  // Hiding the window does not clear its fullscreen state.
  EXPECT_TRUE(main->state()->fullscreen);
}

TEST(Windows, LabelsAreUniqueAndMissingWindowsFail) {
  test::HeadlessApp fixture(Builder{});
  EXPECT_FALSE(fixture.app->create_window(WindowSpec{.label = "main"}).has_value());
  EXPECT_FALSE(fixture.app->window("gone").has_value());
  EXPECT_FALSE(
      fixture.app->create_webview(WebViewSpec{.label = "inner", .window_label = "gone"}).has_value());
  // The refused attempt above leaves "inner" unclaimed, so the same label works once the window
  // exists.
  ASSERT_TRUE(fixture.app->create_webview(WebViewSpec{.label = "inner", .window_label = "main"}).has_value());
  // Windows and webviews have separate label lists: "inner" joins only the webviews, while "main"
  // names both a window and a webview.
  EXPECT_EQ(fixture.app->window_labels(), std::vector<std::string>{"main"});
  EXPECT_EQ(fixture.app->webview_labels(), (std::vector<std::string>{"inner", "main"}));
}

TEST(Windows, TheWindowHookMayPreventAClose) {
  std::vector<std::string> seen;
  Builder builder;
  builder.on_window_event([&](const App&, std::string_view label, WindowEvent& event) {
    if (std::holds_alternative<window_event::CloseRequested>(event.kind)) {
      seen.push_back(std::string(label) + " close requested");
      // Only "main" is held open; the other window takes the same path without the veto, which
      // shows the difference between the two outcomes.
      if (label == "main") event.prevent_close();
    }
    if (std::holds_alternative<window_event::Destroyed>(event.kind))
      seen.push_back(std::string(label) + " destroyed");
    if (auto* focus = std::get_if<window_event::Focused>(&event.kind)) {
      seen.push_back(std::string(label) + (focus->focused ? " focused" : " unfocused"));
    }
  });
  test::HeadlessApp fixture(std::move(builder));
  ASSERT_TRUE(fixture.app->create_window(WindowSpec{.label = "web-game-1", .url = "https://g.example/g/1"})
                  .has_value());
  fixture.backend->user_closes("main");
  fixture.backend->set_focus("web-game-1", true);
  fixture.backend->user_closes("web-game-1");
  // Lets queued window work finish before the recorded events and the remaining windows are
  // examined.
  fixture.backend->pump();
  // The vetoed close ends at "close requested", with no "destroyed" after it; the permitted one
  // yields both, in that order.
  EXPECT_EQ(seen, (std::vector<std::string>{"main close requested", "web-game-1 focused",
                                            "web-game-1 close requested", "web-game-1 destroyed"}));
  EXPECT_TRUE(fixture.app->window("main").has_value());
  EXPECT_FALSE(fixture.app->window("web-game-1").has_value());
}

TEST(Windows, WorkerThreadsReachWindowsThroughTheMainThread) {
  test::HeadlessApp fixture(Builder{});
  // Starts as a failure, so a value found at the end can only have come from the worker.
  PlatformResult<WindowState> state = fail(Error{"not run"});
  std::atomic<bool> done = false;
  std::thread worker([&] {
    auto main = fixture.app->window("main");
    EXPECT_FALSE(fixture.app->on_main_thread());
    EXPECT_TRUE(main->set_always_on_top(true).has_value());
    state = main->state();
    // Set last, after state is written, so the loop below does not stop while the worker still has
    // calls to make.
    done = true;
  });
  // The test thread has to keep running the loop here: the worker's window calls are served by it,
  // and joining first would leave nobody to serve them.
  fixture.backend->run_until([&] { return done.load(); }, std::chrono::seconds(10));
  worker.join();
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(state->always_on_top);
}

TEST(Windows, TheDispatcherFailsCleanlyOnceTheLoopIsGone) {
  test::HeadlessApp fixture(Builder{});
  fixture.app->exit(0);
  // The exit was requested beforehand, so run() returns at once with the code given to exit.
  EXPECT_EQ(fixture.app->run(), 0);
  EXPECT_EQ(fixture.app->run_on_main([] {}).error().text, kLoopGone);
  PlatformResult<void> shown;
  // The same refusal must reach a window call made from another thread, as an error instead of an
  // endless wait. The join makes the result readable here.
  std::thread worker([&] { shown = fixture.app->window("main")->show(); });
  worker.join();
  EXPECT_EQ(shown.error().text, kLoopGone);
}

// A test's application ends by dropping the main-thread work left queued. Work a thread posts after
// that holds the application too, so it is refused and released rather than kept for ever.
TEST(Windows, WorkPostedAfterTheQueueIsDiscardedIsRefusedAndReleased) {
  test::HeadlessApp fixture(Builder{});
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  // The queued closure owns a second reference to the integer; discarding the queue has to drop
  // it.
  ASSERT_TRUE(fixture.app->run_on_main([held] {}).has_value());
  fixture.backend->discard_queued();
  // Moving the pointer into the thread empties the local one, and the inner move hands it on to
  // the posted closure. After the refusal no owner is left, so watch expires only if both closures
  // were destroyed.
  std::thread poster([&, held = std::move(held)]() mutable {
    EXPECT_EQ(fixture.app->run_on_main([held = std::move(held)] {}).error().text, kLoopGone);
  });
  poster.join();
  EXPECT_TRUE(watch.expired());
}

TEST(Windows, TheRunHookMayPreventAnExit) {
  int requests = 0;
  bool allow = false;
  Builder builder;
  // The hook reads allow by reference, so flipping it later changes the answer to the next request
  // without rebuilding the app.
  builder.on_run_event([&](const App&, RunEvent& event) {
    if (std::holds_alternative<run_event::ExitRequested>(event.kind)) {
      ++requests;
      if (!allow) event.prevent_exit();
    }
  });
  test::HeadlessApp fixture(std::move(builder));
  fixture.app->exit(0);
  // A prevented exit leaves the loop accepting work; after the permitted one the same call is
  // refused.
  EXPECT_TRUE(fixture.app->run_on_main([] {}).has_value());
  allow = true;
  fixture.app->exit(3);
  EXPECT_EQ(requests, 2);
  EXPECT_FALSE(fixture.app->run_on_main([] {}).has_value());
}

TEST(Events, GoToEveryWebViewOrToOneLabel) {
  test::HeadlessApp fixture(Builder{});
  ASSERT_TRUE(fixture.app->create_webview(WebViewSpec{.label = "sparks-checkout", .window_label = "main"})
                  .has_value());
  ASSERT_TRUE(fixture.app->emit("desktop-link", "null").has_value());
  ASSERT_TRUE(fixture.app->emit_to("main", "desktop-update", R"({"v":1})").has_value());
  // An unknown label is an error and adds no journal entry, as the exact list below confirms.
  EXPECT_FALSE(fixture.app->emit_to("gone", "desktop-update", "null").has_value());
  using headless::entry::Event;
  EXPECT_EQ(fixture.journal->all<Event>(), (std::vector<Event>{{"main", "desktop-link", "null"},
                                                               {"sparks-checkout", "desktop-link", "null"},
                                                               {"main", "desktop-update", R"({"v":1})"}}));
}

TEST(Services, RecordWhatTheApplicationAsksAndAnswerScriptedDialogs) {
  test::HeadlessApp fixture(Builder{});
  EXPECT_TRUE(fixture.app->opener().open_url("https://example.com/terms").has_value());
  fixture.backend->set_opener_fails(true);
  // A failed opening is not journalled: only the first address appears in the Opened entries.
  EXPECT_FALSE(fixture.app->opener().open_url("claude://new").has_value());
  EXPECT_TRUE(fixture.app->notifier().notify({"Ready to play", "Game"}).has_value());
  // The scripted answer is set before the dialog is requested, and is handed to the callback when
  // the backend pumps.
  fixture.backend->script_dialog_answer("Quit");
  std::optional<std::string> chosen;
  bool answered = false;
  fixture.app->dialogs().message({"Quit?", "Sure?", {"Quit", "Cancel"}},
                                 [&](std::optional<std::string> button) {
                                   chosen = std::move(button);
                                   answered = true;
                                 });
  EXPECT_FALSE(answered);  // never inside the caller's own call
  fixture.backend->pump();
  EXPECT_TRUE(answered);
  EXPECT_EQ(chosen, "Quit");
  using namespace headless::entry;
  EXPECT_EQ(fixture.journal->all<Opened>(), std::vector<Opened>{{"https://example.com/terms"}});
  EXPECT_EQ(fixture.journal->all<Notified>(), (std::vector<Notified>{{"Ready to play", "Game"}}));
  EXPECT_EQ(fixture.journal->all<Dialog>(),
            (std::vector<Dialog>{{"message", "Quit?", "Sure?", {"Quit", "Cancel"}}}));
}

TEST(Services, AMessageDialogWithoutOneToThreeButtonsIsDismissedUnshownAndLogged) {
  test::HeadlessApp fixture(Builder{});
  auto& log = orlume::testing::CapturedLog::installed();
  // Drops lines logged earlier under this target, so each comparison below sees only its own
  // warning.
  log.take(kLogTarget);
  // The two counts just outside the accepted range: none and four.
  for (std::vector<std::string> buttons : {std::vector<std::string>{}, {"1", "2", "3", "4"}}) {
    // "1" is a real button in the four-button case, so an empty answer there shows that the script
    // was not consulted.
    fixture.backend->script_dialog_answer("1");
    // Starts with a text, so finding nullopt afterwards proves the callback ran and delivered no
    // button.
    std::optional<std::string> chosen = "none yet";
    bool answered = false;
    // Read before the vector is moved into the message, since the count is needed for the checks
    // afterwards.
    const auto count = buttons.size();
    fixture.app->dialogs().message({"Pick", "One", std::move(buttons)},
                                   [&](std::optional<std::string> button) {
                                     chosen = std::move(button);
                                     answered = true;
                                   });
    EXPECT_FALSE(answered);  // never inside the caller's own call
    fixture.backend->pump();
    EXPECT_TRUE(answered) << count;
    EXPECT_EQ(chosen, std::nullopt) << count;
    EXPECT_EQ(
        log.take(kLogTarget),
        std::vector<std::string>{"WARN message_dialog_refused reason=a message dialog takes one to three "
                                 "buttons buttons=" +
                                 std::to_string(count)});
  }
  // Neither refused dialog reached the journal, so both were dismissed without being shown.
  EXPECT_TRUE(fixture.journal->all<headless::entry::Dialog>().empty());
}

}  // namespace
}  // namespace orlume::platform
