// A web view placed inside a real window, under Xvfb: it sits at its frame over the window's own
// page, moves when asked, hides, keeps its website data apart from the window's page, and the
// window reports its content's new size when it is resized.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "gtk_window_test_support.hpp"

namespace orlume::platform {
namespace {

using gtk_test::pump_until;
using gtk_test::toplevel_titled;

constexpr const char* kTitle = "child view test";

// Adds a view before descending into its children and keeps container order, which is what lets
// views_of promise the window's own view first.
void collect_views(GtkWidget* widget, std::vector<WebKitWebView*>& views) {
  if (WEBKIT_IS_WEB_VIEW(widget)) views.push_back(WEBKIT_WEB_VIEW(widget));
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* item = children; item != nullptr; item = item->next)
    collect_views(GTK_WIDGET(item->data), views);
  g_list_free(children);
}

// The window's own view first, then the placed one.
std::vector<WebKitWebView*> views_of(GtkWindow* window) {
  std::vector<WebKitWebView*> views;
  collect_views(GTK_WIDGET(window), views);
  return views;
}

// Where the view is inside its toplevel window (the overlay gives each placed child a window of its
// own), and its size.
Rect allocation_of(WebKitWebView* view) {
  GtkWidget* widget = GTK_WIDGET(view);
  int x = -1;
  int y = -1;
  // While no translation is possible, for instance before the widgets are realized, the empty Rect
  // simply fails the comparison and the caller goes on polling.
  if (!gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y)) return Rect{};
  return Rect{x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
}

// One window carries the whole sequence, each step starting from the state the last one left:
// place, move, resize, hide, close.
TEST(GtkChildView, SitsAtItsFrameFollowsMovesHidesAndKeepsItsDataApart) {
  int resized = 0;
  Builder builder;
  // The hook captures the counter by reference, so the counter is declared first and outlives the
  // builder.
  builder.on_window_event([&](const App&, std::string_view, WindowEvent& event) {
    if (std::holds_alternative<window_event::Resized>(event.kind)) ++resized;
  });
  auto built = gtk_test::build_on_gtk(std::move(builder), "games.orlume.child-view-test", "Child view test");
  ASSERT_TRUE(built.has_value()) << built.error().text;
  const App app = *built;
  // Without decorations nothing is taken from the 900 by 600 asked for, so the content size can be
  // compared exactly.
  ASSERT_TRUE(app.create_window(WindowSpec{.label = "main",
                                           .title = kTitle,
                                           .url = "about:blank",
                                           .width = 900,
                                           .height = 600,
                                           .decorations = false})
                  .has_value());
  GtkWindow* window = toplevel_titled(kTitle);
  ASSERT_NE(window, nullptr);
  // Size and event are awaited together, because the Resized report is queued and may come after
  // the layout that already shows the new size.
  ASSERT_TRUE(pump_until([&] {
    auto size = app.window("main")->content_size();
    return size && size->width == 900 && size->height == 600 && resized > 0;
  }));
  // The sizes compared here are device pixels. They equal GTK's logical units only at scale 1; at
  // 2 the width would read 1800.
  EXPECT_EQ(app.window("main")->content_size()->scale, 1.0);

  ASSERT_TRUE(app.create_webview(WebViewSpec{.label = "pay",
                                             .window_label = "main",
                                             .url = "about:blank",
                                             .x = 90,
                                             .y = 88,
                                             .width = 718,
                                             .height = 479,
                                             .isolation = Isolation::per_view})
                  .has_value());
  // The window's page and the placed view, told apart by position only.
  const auto views = views_of(window);
  ASSERT_EQ(views.size(), 2u);
  WebKitWebView* page = views[0];
  WebKitWebView* pay = views[1];
  // The frame takes effect in a later layout pass, so it is polled for and not read at once.
  EXPECT_TRUE(pump_until([&] {
    return allocation_of(pay) == Rect{90, 88, 718, 479};
  })) << allocation_of(pay).x
      << "," << allocation_of(pay).y << " " << allocation_of(pay).width << "x" << allocation_of(pay).height;
  // Per-view isolation shows in two ways: the view has a web context of its own, and that view is
  // ephemeral, keeping its website data in memory only.
  EXPECT_NE(webkit_web_view_get_context(pay), webkit_web_view_get_context(page));
  EXPECT_TRUE(webkit_web_view_is_ephemeral(pay));

  ASSERT_TRUE(app.place_webview("pay", Rect{33, 88, 634, 379}).has_value());
  EXPECT_TRUE(pump_until([&] { return allocation_of(pay) == Rect{33, 88, 634, 379}; }));

  // The counter is already above zero from the first layout, so only a rise past this value proves
  // that the resize itself was reported.
  const int before = resized;
  gtk_window_resize(window, 700, 500);
  EXPECT_TRUE(pump_until([&] {
    auto size = app.window("main")->content_size();
    return size && size->width == 700 && size->height == 500 && resized > before;
  }));

  ASSERT_TRUE(app.hide_webview("pay").has_value());
  // Hiding leaves the widget alive in the window; only closing takes it out, which the final count
  // of one view confirms.
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(pay)));
  EXPECT_FALSE(app.place_webview("main", Rect{}).has_value()) << "a window's own view is not placed";
  ASSERT_TRUE(app.close_webview("pay").has_value());
  EXPECT_EQ(views_of(window).size(), 1u);
}

}  // namespace
}  // namespace orlume::platform
