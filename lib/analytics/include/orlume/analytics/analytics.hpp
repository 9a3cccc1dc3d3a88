#pragma once
// The whole product-analytics state of the application: who may be counted, the anonymous id and
// its sample, the rate caps, the bounded queue the sender takes batches from, the events held until
// counting is allowed, and the state file. Every operation runs under the lock of analytics::Shared.
//
// The fields are public so that each domain's hooks (free functions or members added beside their
// domain) can read and keep what they need; the rules below are the only writers of the queue.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orlume/analytics/daemon_states.hpp"
#include "orlume/analytics/event.hpp"
#include "orlume/analytics/properties.hpp"
#include "orlume/analytics/saved.hpp"
#include "orlume/auth/onboarding.hpp"
#include "orlume/core/json/describe.hpp"
#include "orlume/core/result.hpp"

namespace orlume::analytics {

inline constexpr std::size_t QUEUE_LIMIT = 100;
inline constexpr std::size_t BATCH_LIMIT = 20;
inline constexpr std::uint32_t PER_SECOND_CAP = 10;
inline constexpr std::uint32_t PER_RUN_CAP = 200;
inline constexpr std::uint32_t PER_DAY_CAP = 1000;
inline constexpr std::int64_t DAY_SECONDS = 86400;

// The age band of an account as onboarding reports it; only adults are counted.
using AgeBand = auth::onboarding::AgeBand;

struct BuildInfo {
  std::string version;
  std::string platform;  // also the surface the catalogue checks: "macos"
  bool staging = false;
};

// The refusal of an event: a message when it broke the allow-list or the catalogue, none when it
// was merely not collected.
struct Rejected {
  std::optional<std::string> message;
  bool operator==(const Rejected&) const = default;
};

struct Preference {
  bool eligible = false;
  bool share = false;
  bool operator==(const Preference&) const = default;
};

constexpr auto describe(json::tag<Preference>) {
  return json::record<Preference>("analytics::Preference", json::strict,
                                  json::member("eligible", &Preference::eligible),
                                  json::member("share", &Preference::share));
}

struct PendingSignIn {
  std::optional<std::string> method;
};

struct HeldEvent {
  std::string event;
  Properties properties;
};

enum class DownloadKind { install, update, repair };

// The last known state of one library game, kept between pushed library states.
struct Seen {
  bool running = false;            // seen running without a break since running_since
  std::int64_t running_since = 0;  // Unix seconds
  bool installed = false;
  bool update_available = false;
  LaunchStatus launch = LaunchStatus::idle;
  std::optional<DownloadKind> download_kind;  // of the download in progress, when known
  LibraryStatus status = LibraryStatus::not_installed;
};

using Clock = std::function<std::chrono::system_clock::time_point()>;

class Analytics {
 public:
  // Reads the state file (an unreadable one counts as empty), holds "app_opened" and, when this
  // version is newer than the last start's, "app_updated", then saves.
  [[nodiscard]] static Analytics open(BuildInfo build, std::optional<std::filesystem::path> path,
                                      std::string_view launch_source, Clock clock = {});

  // An event from the embedded page: the window-event allow-list, then record().
  Result<void, Rejected> capture(std::string_view event, Properties properties);
  // The catalogue check, eligibility, then queueing.
  Result<void, Rejected> record(std::string_view event, Properties properties);
  // Stamps, samples, applies the caps and queues; no validation, no eligibility test.
  void push(std::string_view event, Properties properties);
  // Queues the held events and the pending sign-in once the state is eligible.
  void release();
  // Drops everything queued or held and the anonymous id; starts a new generation.
  void forget();
  Preference set_share(bool share);
  [[nodiscard]] Preference preference() const;
  // Saves, then takes up to 20 events from the front of the queue.
  std::optional<Batch> next_batch();
  // Whether a batch taken earlier may still be posted.
  [[nodiscard]] bool allows(const Batch& batch) const;
  // Writes the state file; failures are ignored and the next save tries again.
  void save() const;
  [[nodiscard]] bool eligible() const;

  // ---- hooks of the account commands and the connection ----
  void account(AccountStatus new_status, std::optional<std::string_view> user_id);
  void account(const AccountState& pushed);
  void onboarding(std::string_view player_id, std::optional<AgeBand> band);
  void remember_sign_in(std::string method, bool sign_up);
  void update_ready();

  // ---- hooks of the library commands and the connection ----
  // Derives the download and launch events from the change since the previous library state.
  void library(const LibrarySnapshot& snapshot);
  // The player asked for a download of the game (install, retry, repair, update).
  void requested(std::string_view game_id);
  // The player cancelled the game's download.
  void cancelled(std::string_view game_id);
  // The daemon accepted the player's Play.
  void play(std::string_view game_id);

  std::optional<PendingSignIn> pending_sign_in;
  std::string version;
  std::string platform;
  bool staging = false;
  Saved saved;
  std::vector<HeldEvent> held;
  std::deque<Event> queue;
  std::optional<std::filesystem::path> path;
  std::optional<std::string> account_id;
  std::optional<json::Value> last_screen;
  std::map<std::string, Seen, std::less<>> seen;
  Clock clock;
  std::optional<std::string> sign_in_method;
  std::set<std::string, std::less<>> requested_games;  // marked by requested(), consumed by library()
  std::set<std::string, std::less<>> cancelled_games;  // marked by cancelled(), consumed by library()
  std::int64_t second = 0;
  std::uint32_t second_events = 0;
  std::uint64_t generation = 0;
  double sample_rate = 1.0;
  std::uint32_t run_events = 0;
  bool signed_up = false;
  std::optional<AgeBand> age_band;
  std::optional<AccountStatus> status;

 private:
  [[nodiscard]] bool opted_out(std::string_view id) const;
  [[nodiscard]] bool eligible_with(std::optional<AgeBand> band) const;
  [[nodiscard]] bool ensure_anonymous_id();
  [[nodiscard]] bool within_caps(std::int64_t now);
  void stamp(std::string_view event, Properties& properties) const;
};

}  // namespace orlume::analytics
