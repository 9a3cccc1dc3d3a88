#include "orlume/native/links/delivery.hpp"

#include <mutex>
#include <utility>

#include "orlume/environment/environment.hpp"
#include "orlume/native/shell/desktop.hpp"

namespace orlume::native {

void show_main(const platform::App& app) {
  auto window = app.window(kMainWindow);
  if (!window) return;
  // Each step is tried even when the one before failed.
  (void)window->show();
  (void)window->unminimize();
  (void)window->focus();
}

void follow_link(const platform::App& app, link::Link link) {
  if (Desktop* desktop = app.state<Desktop>()) {
    std::lock_guard lock(desktop->pending_link_mutex);
    desktop->pending_link = std::move(link);
  }
  show_main(app);
  // A page that misses the event takes the link when it starts or on the next event.
  (void)app.emit_to(kMainWindow, kLinkEvent, "null");
}

void open_links(const platform::App& app, std::span<const std::string> texts) {
  const environment::Environment production(environment::Environment::Production);
  for (const std::string& text : texts) {
    if (auto link = production.link(text)) return follow_link(app, std::move(*link));
  }
}

void second_launch(const platform::App& app, const platform::LaunchRequest& launch) {
  show_main(app);
  if (launch.args.empty()) return;
  open_links(app, std::span<const std::string>(launch.args).subspan(1));
}

}  // namespace orlume::native
