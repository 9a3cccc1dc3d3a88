// Hooks of the library: download and launch events derived from the change between two pushed
// library states, and the player's own requests that tell automatic downloads from asked ones.

#include <set>
#include <string>

#include "orlume/analytics/analytics.hpp"
#include "orlume/analytics/game_properties.hpp"
#include "orlume/analytics/timestamp.hpp"

namespace orlume::analytics {

namespace {

// Paused counts as active, so pausing and resuming stay inside one download and record neither an
// end nor a second start.
bool active(LibraryStatus status) {
  return status == LibraryStatus::queued || status == LibraryStatus::downloading ||
         status == LibraryStatus::verifying || status == LibraryStatus::paused;
}

// The statuses that start a download when they follow one that was not active.
bool starting(LibraryStatus status) {
  return active(status) && status != LibraryStatus::paused;
}

bool in_play(LaunchStatus launch) {
  return launch != LaunchStatus::idle;
}

// The order matters: a game that is not installed is an install even when an update is flagged,
// and repair is what remains for an installed game with no update in sight.
DownloadKind kind_for(bool installed, bool update_available, LaunchStatus launch) {
  if (!installed) return DownloadKind::install;
  if (update_available || launch == LaunchStatus::updating) return DownloadKind::update;
  return DownloadKind::repair;
}

std::string kind_name(DownloadKind kind) {
  switch (kind) {
    case DownloadKind::install:
      return "install";
    case DownloadKind::update:
      return "update";
    case DownloadKind::repair:
      return "repair";
  }
  // Reached only by a value outside the three enumerators.
  return "install";
}

json::Value text(std::string value) {
  return json::Value::string(std::move(value));
}

Properties of_game(std::string_view game_id) {
  return {{"game_id", text(std::string(game_id))}};
}

// The baseline for a game not seen before, which records no event. A download already running gets
// its kind here, so that its end can still be reported correctly.
Seen first_sight(const LibraryItem& item) {
  Seen seen;
  seen.installed = item.installed;
  seen.update_available = item.update_available;
  seen.launch = item.launch;
  seen.status = item.status;
  if (starting(item.status))
    seen.download_kind = kind_for(item.installed, item.update_available, item.launch);
  return seen;
}

// The download events of one item; the kind of the download still in progress afterwards.
class DownloadStep {
 public:
  DownloadStep(Analytics& state, const LibraryItem& item, const Seen& before)
      : state_(state), item_(item), before_(before) {}

  // Compares the old status with the new one: inactive to starting begins a download, active to
  // inactive ends it, and anything else, such as downloading to paused, keeps the stored kind.
  std::optional<DownloadKind> run() {
    if (!active(before_.status) && starting(item_.status)) return started();
    if (active(before_.status) && !active(item_.status)) {
      ended();
      return std::nullopt;
    }
    return before_.download_kind;
  }

 private:
  DownloadKind started() {
    // Uses the installed flag from before the change, and the update flag from either side, so an
    // update whose flag clears or appears as it starts is still an update.
    const DownloadKind kind =
        kind_for(before_.installed, before_.update_available || item_.update_available, item_.launch);
    // Erasing consumes the player's request, so one request marks one download as asked for.
    const bool asked = state_.requested_games.erase(item_.game_id) > 0;
    // A cancellation left over from earlier must not silence the outcome of this new download.
    state_.cancelled_games.erase(item_.game_id);
    Properties properties = of_game(item_.game_id);
    properties.emplace("kind", text(kind_name(kind)));
    // An update that runs as part of a launch is not counted as automatic, even without a recorded
    // request.
    properties.emplace("automatic", json::Value::boolean(!asked && item_.launch != LaunchStatus::updating));
    (void)state_.record("download_started", std::move(properties));
    return kind;
  }

  void ended() {
    // The mark is consumed whatever the outcome, and it suppresses both the failed and the
    // completed event.
    const bool was_cancelled = state_.cancelled_games.erase(item_.game_id) > 0;
    // A download first seen while paused has no stored kind and is reported as an install.
    const DownloadKind kind = before_.download_kind.value_or(DownloadKind::install);
    Properties properties = of_game(item_.game_id);
    properties.emplace("kind", text(kind_name(kind)));
    if (item_.status == LibraryStatus::failed && !was_cancelled && item_.problem) {
      properties.emplace("reason", text(code(*item_.problem)));
      (void)state_.record("download_failed", std::move(properties));
    }
    // An update that completes while another is already available is not the end of updating.
    const bool update_pending = kind == DownloadKind::update && item_.update_available;
    // The failed branch above may have moved properties away, but the two statuses exclude each
    // other, so this never reads the moved value.
    if (item_.status == LibraryStatus::complete && !was_cancelled && !update_pending) {
      (void)state_.record("download_completed", std::move(properties));
    }
  }

  Analytics& state_;
  const LibraryItem& item_;
  const Seen& before_;
};

// A game that stopped: a crash, or a launch that failed.
void follow_launch(Analytics& state, const LibraryItem& item, const Seen& before, std::int64_t now) {
  // Continues only on the change from in play to idle; later snapshots of the idle game do not
  // report the same stop again.
  if (!in_play(before.launch) || in_play(item.launch)) return;
  Properties properties = of_game(item.game_id);
  // A crash after startup is a game crash; one during startup falls through and is reported as a
  // failed launch with its exit details.
  if (item.crash && !item.crash->starting) {
    properties.merge(exit_properties(*item.crash));
    if (before.running)
      properties.emplace("played_for", text(std::string(played_for(now - before.running_since))));
    (void)state.record("game_crashed", std::move(properties));
    return;
  }
  // With neither a later crash nor a problem, the stop was ordinary and nothing is recorded.
  if (!item.problem) return;
  // A game that ran and then stopped with a problem but no crash record was not a failed launch.
  if (before.launch == LaunchStatus::running && !item.crash) return;
  properties.emplace("reason", text(code(*item.problem)));
  if (item.crash) {
    properties.merge(exit_properties(*item.crash));
    properties.emplace("starting", json::Value::boolean(item.crash->starting));
  }
  (void)state.record("game_launch_failed", std::move(properties));
}

// Overwrites the remembered state, so it has to run after the download and launch steps, which
// compare against the old values.
void refresh(Seen& seen, const LibraryItem& item, std::optional<DownloadKind> kind, std::int64_t now) {
  // running_since is left alone while the game runs, so it holds the time the change to running
  // was seen. Seen running at 1000 and crashed at 1090, the game played 90 seconds, or "1_10m".
  if (seen.launch == LaunchStatus::running) {
    seen.running = seen.running && item.launch == LaunchStatus::running;
  } else {
    seen.running = item.launch == LaunchStatus::running;
    seen.running_since = now;
  }
  seen.status = item.status;
  seen.launch = item.launch;
  seen.installed = item.installed;
  seen.update_available = item.update_available;
  seen.download_kind = kind;
}

}  // namespace

// Compares each listed item with what was remembered for its game, records the resulting events,
// then stores the new state for the next call.
void Analytics::library(const LibrarySnapshot& snapshot) {
  const std::int64_t now = unix_seconds(clock());
  std::set<std::string_view> listed;
  for (const auto& item : snapshot.items) {
    // Private releases are not added to listed either, so an entry remembered for the same game is
    // dropped at the end unless another item lists it.
    if (item.private_release_id) continue;
    listed.insert(item.game_id);
    auto found = seen.find(item.game_id);
    if (found == seen.end()) {
      seen.emplace(item.game_id, first_sight(item));
      continue;
    }
    Seen& before = found->second;
    const std::optional<DownloadKind> kind = DownloadStep(*this, item, before).run();
    follow_launch(*this, item, before, now);
    refresh(before, item, kind, now);
  }
  // A game that left the library is forgotten without an event; if it returns, it is a first sight
  // again.
  std::erase_if(seen, [&](const auto& entry) { return !listed.contains(entry.first); });
}

// The mark waits until started() consumes it when that game's next download begins.
void Analytics::requested(std::string_view game_id) {
  requested_games.emplace(game_id);
}

void Analytics::cancelled(std::string_view game_id) {
  cancelled_games.emplace(game_id);
}

// A game that was never seen in a snapshot is reported as not needing an update.
void Analytics::play(std::string_view game_id) {
  auto found = seen.find(game_id);
  Properties properties = of_game(game_id);
  properties.emplace("needs_update",
                     json::Value::boolean(found != seen.end() && found->second.update_available));
  (void)record("play_clicked", std::move(properties));
}

}  // namespace orlume::analytics
