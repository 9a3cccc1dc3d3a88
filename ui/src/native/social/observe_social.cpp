/*
 * Starts an inbox task when a social snapshot brings a new key of player, unread count and
 * revision, and lets snapshots with an unchanged key pass.
 */
#include "orlume/native/social/observe_social.hpp"

#include "inbox_alert_task.hpp"
#include "orlume/core/async/runtime.hpp"
#include "orlume/core/async/spawn.hpp"

namespace orlume::native::integration {

namespace {

// Whether the key moved on: a new task then runs, with the player or, after a sign-out, without.
std::optional<std::optional<std::string>> task_to_start(InboxAlerts& alerts,
                                                        const orlume::auth::social::Snapshot& state) {
  // The lock covers compare and store, so two equal snapshots arriving together cannot both start
  // a task.
  std::lock_guard lock(alerts.key_lock);
  if (!state.player_id) {
    if (!alerts.last_key) return std::nullopt;
    alerts.last_key.reset();
    // The outer optional asks for a task, the empty inner one says there is no player. A plain
    // nullopt would mean no task at all.
    return std::optional<std::string>();
  }
  InboxAlerts::Key key{*state.player_id, state.inbox_unread, state.inbox_revision};
  // Going from 2 unread to 3 at the same revision already counts as a change.
  if (alerts.last_key == key) return std::nullopt;
  alerts.last_key = std::move(key);
  return state.player_id;
}

}  // namespace

void observe_social(const platform::App& app, const orlume::auth::social::Snapshot& state) {
  auto* alerts = app.state<InboxAlerts>();
  auto* runtime = app.state<async::Runtime>();
  if (alerts == nullptr || runtime == nullptr) return;
  auto player = task_to_start(*alerts, state);
  if (!player) return;
  async::spawn(runtime->executor(), post_inbox_alerts(app, std::move(*player)), "post_inbox_alerts");
}

}  // namespace orlume::native::integration
