#pragma once
// What the GTK window tests share: an app built on a real GTK backend, GTK's main context run until
// something holds, and a toplevel window found by its title.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/platform/builder.hpp"

namespace orlume::platform::gtk_test {

// The builder's app on a real GTK backend with this application id and name (and window icon).
[[nodiscard]] PlatformResult<App> build_on_gtk(Builder builder, std::string application_id,
                                               std::string application_name, std::string window_icon = {});

// Runs GTK's main context until `done` holds; false when the safety limit ran out first.
[[nodiscard]] bool pump_until(const std::function<bool()>& done);

// The toplevel window with this title; none when there is none.
[[nodiscard]] GtkWindow* toplevel_titled(std::string_view title);

// Runs GTK's main context until the view has finished the load it began (or failed it); false when
// the safety limit ran out first. Called before the context runs again after the load began, so that
// the end is not missed. A script sent before then can reach the document the view began with, and
// when the navigation moves the page to a new web process WebKit drops the script's answer.
[[nodiscard]] bool pump_until_loaded(WebKitWebView* view);

// The page's answer to `script`, as text; none when it fails or does not come.
[[nodiscard]] std::optional<std::string> evaluate(WebKitWebView* view, const char* script);

// The settled value of an async function's body run in the page, as text; none when it fails or does
// not come.
[[nodiscard]] std::optional<std::string> await_in_page(WebKitWebView* view, const char* body);

// The first web view inside `widget`, depth first; none when there is none.
[[nodiscard]] WebKitWebView* web_view_in(GtkWidget* widget);

}  // namespace orlume::platform::gtk_test
