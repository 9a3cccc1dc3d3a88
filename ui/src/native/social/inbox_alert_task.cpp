#include "inbox_alert_task.hpp"

#include "orlume/native/daemon/request.hpp"
#include "orlume/native/links/delivery.hpp"
#include "orlume/native/social/observe_social.hpp"
#include "orlume/social/protocol.hpp"

namespace orlume::native::integration {

namespace {

namespace kinds = orlume::social;
using orlume::auth::social::reply::Notifications;

constexpr daemon::Family<kinds::response::SocialReply, kinds::response::SocialRejected> SOCIAL{};

// The first page of notices, or none after a refusal, a failure or a reply of another kind.
async::awaitable<std::optional<Notifications>> first_page(std::string player_id) {
  auto asking = daemon::request(
      SOCIAL, kinds::command::Social{.player_id = std::move(player_id),
                                     .action = orlume::auth::social::action::Notifications{}});
  auto reply = co_await std::move(asking);
  if (!reply) co_return std::nullopt;
  auto* page = std::get_if<Notifications>(&reply->reply);
  if (page == nullptr) co_return std::nullopt;
  co_return std::move(*page);
}

// A main window that is missing, or whose focus cannot be read, counts as not focused.
bool main_has_focus(const platform::App& app) {
  auto window = app.window(kMainWindow);
  if (!window) return false;
  auto state = window->state();
  return state && state->focused;
}

bool notifications_on(const platform::App& app) {
  const auto* preference = app.state<NotificationsPreference>();
  return preference != nullptr && preference->notifications_on();
}

}  // namespace

async::awaitable<void> post_inbox_alerts(platform::App app, std::optional<std::string> player_id) {
  auto* alerts = app.state<InboxAlerts>();
  if (alerts == nullptr) co_return;
  auto held = co_await alerts->tracker_lock.lock();
  if (!player_id) {
    alerts->tracker.reset();
    co_return;
  }
  auto page = co_await first_page(*player_id);
  if (!page) co_return;
  // Recorded before the preference is read: notices that arrive while notifications are off, or
  // while the window has the focus, are never announced later.
  const auto arrived = alerts->tracker.arrived(*player_id, page->items, main_has_focus(app));
  if (!notifications_on(app)) co_return;
  for (const auto& alert : arrived) {
    (void)app.notifier().notify(
        platform::Notification{notification_text(alert.text), std::string(kInboxAlertBody)});
  }
}

}  // namespace orlume::native::integration
