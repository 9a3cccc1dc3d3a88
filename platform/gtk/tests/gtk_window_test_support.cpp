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

bool pump_until(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

GtkWindow* toplevel_titled(std::string_view title) {
  GList* all = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* item = all; item != nullptr && found == nullptr; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (const char* text = gtk_window_get_title(window); text && title == text) found = window;
  }
  g_list_free(all);
  return found;
}

}  // namespace orlume::platform::gtk_test
