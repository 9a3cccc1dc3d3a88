#include "orlume/native/links/delivery.hpp"

#include <mutex>
#include <utility>

#include "orlume/environment/environment.hpp"
#include "orlume/native/kit/desktop.hpp"
#include "orlume/native/private_versions/invitations.hpp"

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
  (void)emit(app, kMainWindow, kLinkEvent);
}

namespace {

// An invitation link opens the invitation slot; the page hears only the request id, never the token.
bool open_invitation(const platform::App& app, const environment::Environment& production,
                     std::string_view text) {
  auto* invitations = app.state<private_versions::Invitations>();
  if (invitations == nullptr) return false;
  auto invitation = orlume::auth::private_versions::Invitation::from_link(production, text);
  if (!invitation) return false;
  const std::uint64_t request_id = invitations->open(std::move(*invitation));
  follow_link(app, link::Link{link::Link::PrivateTest{.request_id = request_id}});
  return true;
}

}  // namespace

void open_links(const platform::App& app, std::span<const std::string> texts) {
  const environment::Environment production(environment::Environment::Production);
  for (const std::string& text : texts) {
    if (open_invitation(app, production, text)) return;
    if (auto link = production.link(text)) return follow_link(app, std::move(*link));
  }
}

void second_launch(const platform::App& app, const platform::LaunchRequest& launch) {
  show_main(app);
  if (launch.args.empty()) return;
  open_links(app, std::span<const std::string>(launch.args).subspan(1));
}

}  // namespace orlume::native
