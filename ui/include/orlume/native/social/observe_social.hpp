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
#include "orlume/native/integration/notification_text.hpp"
#include "orlume/native/integration/notifications_preference.hpp"
#include "orlume/platform/app.hpp"
#include "orlume/social/inbox.hpp"
#include "orlume/social/snapshot.hpp"

namespace orlume::native::integration {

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

}  // namespace orlume::native::integration
