/*
 * Describes the state of the library as plain values that can be copied, compared and written to
 * JSON whole. A Snapshot gathers the Items, the UpdateRecords, the preferences and the storage
 * figures, and its revision orders it against others. In an Item, the download status, the launch
 * status and the problem are separate fields, so a reader combines them instead of looking for one
 * overall state. Action names what a player may ask for in return and is carried by the download
 * commands.
 */
#pragma once
// The player's library as the daemon keeps it: every game with its install, download, launch and play
// figures, the updates applied lately, the download preferences and the storage figures. The daemon
// owns it; the application reads each snapshot whole, compares it with the last and writes it on to
// the page anew.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/library/acquisition.hpp"
#include "orlume/library/manage.hpp"

namespace orlume::library {

// The order of each enumeration is the wire's index form: never reorder.
enum class Status : std::uint8_t { not_installed, queued, downloading, verifying, paused, failed, complete };
// Kept apart from Status because the two vary independently: an installed game can be running
// whatever its download status says.
enum class LaunchStatus : std::uint8_t { idle, updating, starting, running };
// Why a download is held.
enum class Waiting : std::uint8_t { schedule, playing };
// What started an applied update.
enum class UpdateTrigger : std::uint8_t { automatic, play, manual };

// Shared by the four enumerations above. Because it includes the index form, their order is fixed;
// Action at the end of the header does not use it.
inline constexpr json::Options kEnumForms = json::index_form | json::single_key_form;

// The using declaration stays inside the function, so short names such as paused and failed do not
// leak into the namespace. Their values run from 0 for not_installed to 6 for complete.
constexpr auto describe(json::tag<Status>) {
  using enum Status;
  return json::enumeration<Status>("library::Status", kEnumForms, json::named(not_installed, "not_installed"),
                                   json::named(queued, "queued"), json::named(downloading, "downloading"),
                                   json::named(verifying, "verifying"), json::named(paused, "paused"),
                                   json::named(failed, "failed"), json::named(complete, "complete"));
}
constexpr auto describe(json::tag<LaunchStatus>) {
  using enum LaunchStatus;
  return json::enumeration<LaunchStatus>("library::LaunchStatus", kEnumForms, json::named(idle, "idle"),
                                         json::named(updating, "updating"), json::named(starting, "starting"),
                                         json::named(running, "running"));
}
constexpr auto describe(json::tag<Waiting>) {
  return json::enumeration<Waiting>("library::Waiting", kEnumForms,
                                    json::named(Waiting::schedule, "schedule"),
                                    json::named(Waiting::playing, "playing"));
}
constexpr auto describe(json::tag<UpdateTrigger>) {
  using enum UpdateTrigger;
  return json::enumeration<UpdateTrigger>("library::UpdateTrigger", kEnumForms,
                                          json::named(automatic, "automatic"), json::named(play, "play"),
                                          json::named(manual, "manual"));
}

// A shortage of disk space, shown with the problem "not_enough_space".
struct Space {
  // The shortfall is not stored; it is needed_bytes less available_bytes, so 5,000 needed with
  // 3,000 available leaves 2,000 to free. Both are unsigned, so the subtraction wraps if
  // available_bytes is the greater.
  std::uint64_t needed_bytes = 0;
  std::uint64_t available_bytes = 0;
  std::string disk;
};

constexpr auto describe(json::tag<Space>) {
  return json::record<Space>(
      "library::Space", json::strict | json::array_form, json::member("neededBytes", &Space::needed_bytes),
      json::member("availableBytes", &Space::available_bytes), json::member("disk", &Space::disk));
}

// Only game_id lacks an initializer of its own. An Item made from an id alone is therefore not
// installed, idle, never played, updated automatically and free of problems.
struct Item {
  std::string game_id;
  std::optional<std::string> private_release_id{};  // a private test release, not the published one
  std::optional<std::string> private_version_label{};
  std::string title{};
  std::optional<std::string> artwork{};
  Status status = Status::not_installed;
  std::uint64_t received = 0;
  // Starts at 0, so test it before working out a share: 250 received of 1,000 is a quarter, but a
  // fresh item would divide by zero.
  std::uint64_t total = 0;
  std::uint64_t installed_size = 0;
  LaunchStatus launch = LaunchStatus::idle;
  // A figure of this game's download. Preferences has a field of the same name that is a limit,
  // where 0 means none; here 0 is simply no speed.
  std::uint64_t bytes_per_second = 0;
  // The two reasons match two preferences, the daily download hours and pause_while_playing.
  // Absent means that the download is not held for either.
  std::optional<Waiting> waiting{};
  // Independent of status, and the key to the fields below it: space goes with not_enough_space,
  // and programs with choose_program.
  std::optional<acquisition::Problem> problem{};
  std::optional<acquisition::Crash> crash{};
  std::optional<Space> space{};
  std::vector<std::string> programs{};  // offered with the problem "choose_program"
  bool installed = false;               // also while an update of an installed copy downloads
  bool update_available = false;
  // Set for each game by the SetUpdateMode request, whose default is the same.
  UpdateMode update_mode = UpdateMode::automatic;
  std::int64_t last_played = 0;  // ms since the epoch; 0: never
  std::uint64_t play_seconds = 0;
  bool favorite = false;
  std::vector<std::string> collections{};
  // Signed, so an item can go ahead of one at 0 by taking -1, without renumbering the rest.
  std::int64_t priority = 0;  // place in the download queue, lower first
};

// Absence takes two shapes. Artwork, waiting and problem are written as null, while the private
// release fields, crash and space are left out, as is an empty programs list. An empty collections
// list is still written. A reader must accept both a null and a missing member.
constexpr auto describe(json::tag<Item>) {
  return json::record<Item>(
      "library::Item", json::lenient | json::array_form, json::member("gameId", &Item::game_id),
      json::member("privateReleaseId", &Item::private_release_id, json::left_out_when_absent),
      json::member("privateVersionLabel", &Item::private_version_label, json::left_out_when_absent),
      json::member("title", &Item::title), json::member("artwork", &Item::artwork, json::absent_as_null),
      json::member("status", &Item::status), json::member("received", &Item::received),
      json::member("total", &Item::total), json::member("installedSize", &Item::installed_size),
      json::member("launch", &Item::launch), json::member("bytesPerSecond", &Item::bytes_per_second),
      json::member("waiting", &Item::waiting, json::absent_as_null),
      json::member("problem", &Item::problem, json::absent_as_null),
      json::member("crash", &Item::crash, json::left_out_when_absent),
      json::member("space", &Item::space, json::left_out_when_absent),
      json::member("programs", &Item::programs, json::left_out_when_empty),
      json::member("installed", &Item::installed), json::member("updateAvailable", &Item::update_available),
      json::member("updateMode", &Item::update_mode), json::member("lastPlayed", &Item::last_played),
      json::member("playSeconds", &Item::play_seconds), json::member("favorite", &Item::favorite),
      json::member("collections", &Item::collections), json::member("priority", &Item::priority));
}

// Keeps its own title and artwork instead of pointing at an Item, so an entry can be shown without
// finding the game in the items list.
struct UpdateRecord {
  std::string game_id;
  std::string title{};
  std::optional<std::string> artwork{};
  std::int64_t updated_at = 0;  // ms since the epoch
  UpdateTrigger trigger = UpdateTrigger::automatic;
  std::uint64_t size = 0;
};

constexpr auto describe(json::tag<UpdateRecord>) {
  return json::record<UpdateRecord>(
      "library::UpdateRecord", json::strict | json::array_form,
      json::member("gameId", &UpdateRecord::game_id), json::member("title", &UpdateRecord::title),
      json::member("artwork", &UpdateRecord::artwork, json::absent_as_null),
      json::member("updatedAt", &UpdateRecord::updated_at), json::member("trigger", &UpdateRecord::trigger),
      json::member("size", &UpdateRecord::size));
}

struct Snapshot {
  std::uint64_t revision = 0;  // later snapshots carry greater revisions
  std::optional<std::string> player_id{};
  // Target has no enumerator for any other computer, so an absent value is the only way to say
  // that none of the three applies.
  std::optional<acquisition::Target> target{};
  std::vector<Item> items{};
  std::vector<UpdateRecord> updates{};
  manage::Preferences preferences{};
  manage::Storage storage{};
  // This flag and moving_storage concern the whole library and are independent of each other; both
  // can be set at once.
  bool checking_updates = false;
  bool moving_storage = false;
  // A problem of the library as a whole, from the same enumeration as Item::problem. Setting one
  // leaves the other alone, so a reader looks at both.
  std::optional<acquisition::Problem> management_problem{};
};

// An absent player, target or management problem is written as null, so these members stay in the
// object. The nested records bring their own describe functions and their own rules for absence.
constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>(
      "library::Snapshot", json::lenient | json::array_form, json::member("revision", &Snapshot::revision),
      json::member("playerId", &Snapshot::player_id, json::absent_as_null),
      json::member("target", &Snapshot::target, json::absent_as_null),
      json::member("items", &Snapshot::items), json::member("updates", &Snapshot::updates),
      json::member("preferences", &Snapshot::preferences), json::member("storage", &Snapshot::storage),
      json::member("checkingUpdates", &Snapshot::checking_updates),
      json::member("movingStorage", &Snapshot::moving_storage),
      json::member("managementProblem", &Snapshot::management_problem, json::absent_as_null));
}

// What the player asks of one library game (desktop_download).
enum class Action : std::uint8_t {
  pause,
  resume,
  retry,
  cancel,
  repair,
  play,
  stop,
  update,
  uninstall,
  prioritize
};

// Described without the index form, so an action goes by its name and its position carries no
// meaning on the wire. Renaming a literal here would break senders.
constexpr auto describe(json::tag<Action>) {
  using enum Action;
  return json::enumeration<Action>(
      "library::Action", json::single_key_form, json::named(pause, "pause"), json::named(resume, "resume"),
      json::named(retry, "retry"), json::named(cancel, "cancel"), json::named(repair, "repair"),
      json::named(play, "play"), json::named(stop, "stop"), json::named(update, "update"),
      json::named(uninstall, "uninstall"), json::named(prioritize, "prioritize"));
}

}  // namespace orlume::library
