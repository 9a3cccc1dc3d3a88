#pragma once
// The library half of the native notifications: each library state the daemon pushes is compared
// with the last one, and a game whose download has just completed is announced as ready to play
// while the main window is in the background and the player wants notifications.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orlume/library/snapshot.hpp"
#include "orlume/native/integration/notification_text.hpp"
#include "orlume/native/integration/notifications_preference.hpp"
#include "orlume/platform/app.hpp"

namespace orlume::native::integration {

// Managed state for the application's life: the last library state seen, never cleared. It is also
// the notifications preference the inbox alerts read.
struct Integration final : NotificationsPreference {
  mutable std::mutex lock;
  std::optional<orlume::library::Snapshot> last_library;

  [[nodiscard]] bool notifications_on() const override {
    std::lock_guard held(lock);
    return last_library && last_library->preferences.notifications;
  }
};

// Called with the first library state of a connection and with every pushed one, before the page
// gets it. Posting failures are silent.
void observe(const platform::App& app, const orlume::library::Snapshot& library);

// The notifications flag of the last library state; false before any.
[[nodiscard]] bool notifications_wanted(const platform::App& app);

// The titles of the games that became ready to play between the two states: items of the same game
// and release that were queued, downloading or verifying and are complete now. Nothing when the
// player changed or has notifications off.
[[nodiscard]] std::vector<std::string> ready_to_play(const orlume::library::Snapshot& last,
                                                     const orlume::library::Snapshot& now);

}  // namespace orlume::native::integration
