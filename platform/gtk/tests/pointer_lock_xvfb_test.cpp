// Pointer lock in real windows, under Xvfb: granted to the pages of a window that asks for it (a
// web game's), refused everywhere else.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "gtk_window_test_support.hpp"

namespace orlume::platform {
namespace {

using gtk_test::await_in_page;
using gtk_test::pump_until;
using gtk_test::toplevel_titled;

// The listeners are in place before the lock is requested, so its outcome is not missed. A promise
// settles once, so the first of change, error and timer decides the answer. The 5 second timer
// ends well within pump_until's 20 seconds, which turns a silent page into 'no answer' rather than
// an empty result.
constexpr const char* kRequestLock = R"(
  if (document.readyState !== 'complete') await new Promise((loaded) => addEventListener('load', loaded));
  return await new Promise((done) => {
    document.addEventListener('pointerlockchange', () => done(document.pointerLockElement ? 'locked' : 'unlocked'));
    document.addEventListener('pointerlockerror', () => done('refused'));
    setTimeout(() => done('no answer'), 5000);
    document.body.requestPointerLock();
  });)";

TEST(GtkPointerLock, OnlyAWindowThatAsksForItGrantsItToItsPage) {
  auto built = gtk_test::build_on_gtk(Builder{}, "games.orlume.pointer-lock-test", "Pointer lock test");
  ASSERT_TRUE(built.has_value()) << built.error().text;
  const App app = *built;
  struct Case {
    const char* label;
    bool pointer_lock;
    const char* outcome;
  } cases[] = {
      {"game", true, "locked"},
      {"elsewhere", false, "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(app.create_window(WindowSpec{.label = c.label,
                                             .title = c.label,
                                             .url = "data:text/html,<body style='height:100vh'>page</body>",
                                             .pointer_lock = c.pointer_lock})
                    .has_value());
    // The label doubles as the title, which is how the new window is found.
    GtkWindow* window = toplevel_titled(c.label);
    ASSERT_NE(window, nullptr);
    WebKitWebView* view = gtk_test::web_view_in(GTK_WIDGET(window));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(gtk_test::pump_until_loaded(view));
    // Both windows are made active and their views focused before the script runs, so a refusal
    // comes from the pointer_lock setting and not from a window in the background.
    gtk_window_present(window);
    ASSERT_TRUE(pump_until([&] { return gtk_window_is_active(window); }));
    gtk_widget_grab_focus(GTK_WIDGET(view));
    // An empty optional equals no string, so a script that fails or times out fails the check in
    // both cases.
    EXPECT_EQ(await_in_page(view, kRequestLock), c.outcome);
    (void)app.window(c.label)->destroy();
  }
}

}  // namespace
}  // namespace orlume::platform
