/*
 * Lets a test act on live GTK windows and their WebKit pages from its own thread while no main
 * loop runs. The waits for page loads and script answers rest on pump_until, which turns the
 * default main context by hand until a condition holds, so their callbacks run on the calling
 * thread inside that call. The window and web view lookups return borrowed pointers that GTK keeps
 * owning.
 */
#include "gtk_window_test_support.hpp"

#include <glib.h>

#include <chrono>
#include <thread>
#include <utility>

#include "orlume/platform/gtk/backend.hpp"

namespace orlume::platform::gtk_test {

PlatformResult<App> build_on_gtk(Builder builder, std::string application_id, std::string application_name,
                                 std::string window_icon) {
  auto backend = gtk::Backend::create(gtk::Options{.application_id = std::move(application_id),
                                                   .application_name = std::move(application_name),
                                                   .window_icon = std::move(window_icon)});
  if (!backend) return fail(std::move(backend).error());
  return std::move(builder).build(std::move(*backend));
}

// The condition is tested before the clock, so one that already holds returns true without running
// any event, and one met by the last iteration still counts.
bool pump_until(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    // FALSE keeps the iteration from blocking, since a wait for the next event could run past the
    // limit. The sleep comes only when nothing was dispatched, so a busy context is drained at
    // full speed and an idle one does not spin.
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool pump_until_loaded(WebKitWebView* view) {
  bool finished = false;
  const gulong handler = g_signal_connect(
      view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(data) = true;
      }),
      &finished);
  const bool loaded = pump_until([&] { return finished; });
  // The handler holds the address of the local `finished`, so it must go before the return on both
  // outcomes: a later load would otherwise write through a dead pointer.
  g_signal_handler_disconnect(view, handler);
  return loaded;
}

GtkWindow* toplevel_titled(std::string_view title) {
  GList* all = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* item = all; item != nullptr && found == nullptr; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    // A window can have no title, and comparing a string_view with a null pointer is undefined.
    if (const char* text = gtk_window_get_title(window); text && title == text) found = window;
  }
  g_list_free(all);
  return found;
}

namespace {

// WebKit answers a script through a callback on GTK's main context: this waits for it and turns the
// answer into text, for either way of running a script (`start` begins it, `finish` reads its value).
using ScriptFinish = JSCValue* (*)(WebKitWebView*, GAsyncResult*, GError**);
std::optional<std::string> script_answer(const std::function<void(GAsyncReadyCallback, gpointer)>& start,
                                         ScriptFinish finish) {
  struct Outcome {
    // The callback is a plain C function pointer and cannot capture, so the finish function
    // travels with the result through the user data.
    ScriptFinish finish;
    bool done = false;
    std::optional<std::string> text;
  } outcome{.finish = finish, .text = std::nullopt};
  start(
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        GError* error = nullptr;
        if (JSCValue* value = out->finish(WEBKIT_WEB_VIEW(source), result, &error)) {
          gchar* text = jsc_value_to_string(value);
          out->text = text;
          g_free(text);
          g_object_unref(value);
        } else {
          // The test sees no answer; its log says why the page gave none.
          g_printerr("the page's script gave no answer: %s\n",
                     error != nullptr ? error->message : "(no error)");
          g_clear_error(&error);
        }
        // Set for failures too, so a script that throws ends the wait at once with `text` still
        // empty.
        out->done = true;
      },
      &outcome);
  if (!pump_until([&] { return outcome.done; })) {
    g_printerr("the page's script did not answer in time\n");
    return std::nullopt;
  }
  return outcome.text;
}

}  // namespace

std::optional<std::string> evaluate(WebKitWebView* view, const char* script) {
  return script_answer(
      [&](GAsyncReadyCallback done, gpointer data) {
        webkit_web_view_evaluate_javascript(view, script, -1, nullptr, nullptr, nullptr, done, data);
      },
      webkit_web_view_evaluate_javascript_finish);
}

std::optional<std::string> await_in_page(WebKitWebView* view, const char* body) {
  return script_answer(
      [&](GAsyncReadyCallback done, gpointer data) {
        webkit_web_view_call_async_javascript_function(view, body, -1, nullptr, nullptr, nullptr, nullptr,
                                                       done, data);
      },
      webkit_web_view_call_async_javascript_function_finish);
}

WebKitWebView* web_view_in(GtkWidget* widget) {
  if (WEBKIT_IS_WEB_VIEW(widget)) return WEBKIT_WEB_VIEW(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  WebKitWebView* found = nullptr;
  for (GList* item = children; item != nullptr && found == nullptr; item = item->next)
    found = web_view_in(GTK_WIDGET(item->data));
  g_list_free(children);
  return found;
}

}  // namespace orlume::platform::gtk_test
