#pragma once
// Inbox alerts: each pushed social state whose player, unread count or inbox revision changed
// starts a task that fetches the first page of inbox notices and posts a desktop notification for
// each new, unread direct message or party invitation; quiet while the main window has the focus,
// and only while the player has notifications on.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "orlume/core/async/mutex.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/social/inbox.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::native::integration {

// Whether the player lets the application post notifications (the library preferences'
// "notifications"). Registered as managed state by whoever follows the library states; when none
// is registered, notifications count as off.
class NotificationsPreference {
 public:
  virtual ~NotificationsPreference() = default;
  [[nodiscard]] virtual bool notifications_on() const = 0;
};

// What the inbox alerts keep for the application's lifetime, registered as managed state.
struct InboxAlerts {
  struct Key {
    std::string player_id;
    std::uint32_t inbox_unread = 0;
    std::uint64_t inbox_revision = 0;
    bool operator==(const Key&) const = default;
  };
  // The values that last started a task, under a plain lock held only for the comparison.
  std::mutex key_lock;
  std::optional<Key> last_key;
  // The seen notices; one task at a time holds the lock, across its daemon request.
  async::AsyncMutex tracker_lock;
  orlume::auth::social::inbox::Alerts tracker;
};

// Starts the alert task when the state's inbox key differs from the last one; returns at once.
void observe_social(const platform::App& app, const orlume::auth::social::Snapshot& state);

// The notification body of every inbox alert.
inline constexpr std::string_view kInboxAlertBody = "Open Orlume Games to answer.";

// A text as the notification server shows it: markup characters escaped, control characters
// dropped, at most `kNotificationTextLimit` characters (whole UTF-8 sequences, "…" when cut).
inline constexpr std::size_t kNotificationTextLimit = 200;
[[nodiscard]] std::string notification_text(std::string_view text);

}  // namespace orlume::native::integration
