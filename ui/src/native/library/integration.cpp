// The ready-to-play notification, from the change between two library states.

#include "orlume/native/library/integration.hpp"

#include <algorithm>

namespace orlume::native::integration {

namespace {

constexpr std::string_view kReadyBody = "Open Orlume Games to play.";

bool was_in_progress(orlume::library::Status status) {
  using enum orlume::library::Status;
  return status == queued || status == downloading || status == verifying;
}

// Matches on the game id and the private release id together, so two releases of one game are kept
// apart. The pointer leads into state.items and holds only while that snapshot is alive and
// unchanged.
const orlume::library::Item* same_release(const orlume::library::Snapshot& state,
                                          const orlume::library::Item& item) {
  const auto found = std::ranges::find_if(state.items, [&](const orlume::library::Item& other) {
    return other.game_id == item.game_id && other.private_release_id == item.private_release_id;
  });
  return found == state.items.end() ? nullptr : &*found;
}

constexpr std::string_view kMainWindow = "main";

// A missing window, or a failure to ask, counts as in the background.
bool main_window_focused(const platform::App& app) {
  auto window = app.window(kMainWindow);
  if (!window) return false;
  auto state = window->state();
  return state && state->focused;
}

}  // namespace

// A title is returned only when its item was queued, downloading or verifying in the last snapshot
// and is complete now. An item that was complete in both, or that first appears as complete, gives
// nothing.
std::vector<std::string> ready_to_play(const orlume::library::Snapshot& last,
                                       const orlume::library::Snapshot& now) {
  std::vector<std::string> titles;
  // After a sign-in or a change of player the two libraries are not comparable, so no title is
  // reported.
  if (!now.preferences.notifications || !last.player_id || last.player_id != now.player_id) return titles;
  for (const orlume::library::Item& item : now.items) {
    if (item.status != orlume::library::Status::complete) continue;
    const orlume::library::Item* before = same_release(last, item);
    if (before != nullptr && was_in_progress(before->status)) titles.push_back(item.title);
  }
  return titles;
}

void observe(const platform::App& app, const orlume::library::Snapshot& library) {
  auto* integration = app.state<Integration>();
  if (integration == nullptr) return;
  std::vector<std::string> ready;
  {
    // Comparing and storing share one hold of the lock, so each snapshot is measured against the
    // one stored just before it. The first one is only stored.
    std::lock_guard held(integration->lock);
    if (integration->last_library) ready = ready_to_play(*integration->last_library, library);
    integration->last_library = library;
  }
  // The snapshot is already stored here, so a title that finishes while the window has the focus
  // is not announced later.
  if (ready.empty() || main_window_focused(app)) return;
  for (const std::string& title : ready)
    (void)app.notifier().notify({notification_text(title + " is ready to play"), std::string(kReadyBody)});
}

bool notifications_wanted(const platform::App& app) {
  auto* integration = app.state<Integration>();
  return integration != nullptr && integration->notifications_on();
}

}  // namespace orlume::native::integration
