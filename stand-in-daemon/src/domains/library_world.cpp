/*
 * Plays out the demo library's time in steps, over a snapshot that the caller owns and publishes.
 * Requests enter through install, install_private, act and manage, which check the item, change it
 * and may queue a download. After that, advance moves one download, the running games and a
 * pending check or move by one step each. A finished download can start its game, and a run ends
 * when its process does. The maps and counters kept beside the snapshot must agree with it: an id
 * in downloads_ stands for unfinished work, one in runs_ for a started process.
 */
#include "library_world.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "../log_target.hpp"
#include "catalog_store.hpp"
#include "game_process.hpp"
#include "orlume/core/log.hpp"

namespace orlume::stand_in::domains {
namespace {

constexpr std::uint64_t MiB = 1024 * 1024;
// The demo network: a download of a few hundred MiB takes a few seconds.
constexpr std::uint64_t FULL_SPEED = 96 * MiB;
// The length of one advance call, equal to the 250 ms period in library.cpp.
constexpr double STEP_SECONDS = 0.25;
// Durations are counted in steps of a quarter second: verifying takes 0.75 s, an update check 1 s
// and a library move 1.5 s.
constexpr int VERIFY_STEPS = 3;
constexpr int CHECK_STEPS = 4;
constexpr int MOVE_STEPS = 6;
constexpr std::string_view DISK = "Demo Disk";

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The pointer leads into library.items and is good only until an item is added, since growth can
// move the whole vector.
library::Item* item_of(library::Snapshot& library, const std::string& game_id) {
  const auto found = std::ranges::find(library.items, game_id, &library::Item::game_id);
  return found == library.items.end() ? nullptr : &*found;
}

// A paused download is not active, so callers that must refuse a second download test for paused
// as well.
bool active(library::Status status) {
  return status == library::Status::queued || status == library::Status::downloading ||
         status == library::Status::verifying;
}

// A game's download size: the daemon's figure when it gave one, else one that depends on the game.
std::uint64_t size_of(const library::Item& item) {
  // Cancel and uninstall set total back to 0, so the next install works the size out from the game
  // id again.
  if (item.total > 0) return item.total;
  return (160 + stable_number(item.game_id, 320)) * MiB;
}

std::uint64_t used_bytes(const library::Snapshot& library) {
  std::uint64_t used = 0;
  for (const library::Item& item : library.items) used += item.installed_size;
  return used;
}

// The disk holds what the library uses, what is free and what unused downloads take.
void measure(library::Snapshot& library) {
  // The disk's size is not stored, so it must be summed before used_bytes is overwritten. With 40
  // used, 50 available and 10 reclaimable the disk is 100. If the items then use 45, available
  // becomes 100 - 55 = 45.
  const std::uint64_t disk =
      library.storage.used_bytes + library.storage.available_bytes + library.storage.reclaimable_bytes;
  library.storage.used_bytes = used_bytes(library);
  // The minimum keeps the unsigned subtraction from wrapping when used and reclaimable together
  // exceed the disk; available is then 0.
  library.storage.available_bytes =
      disk - std::min(disk, library.storage.used_bytes + library.storage.reclaimable_bytes);
}

// Lower numbers download first, so one above the highest puts a new item behind the others. An
// empty library gives 1.
std::int64_t next_priority(const library::Snapshot& library) {
  std::int64_t last = 0;
  for (const library::Item& item : library.items) last = std::max(last, item.priority);
  return last + 1;
}

library::Item new_item(const library::command::Install& asked, std::int64_t priority) {
  return library::Item{
      .game_id = asked.game_id, .title = asked.title, .artwork = asked.artwork, .priority = priority};
}

// A started download that the disk cannot hold fails with the shortage.
bool out_of_space(library::Snapshot& library, library::Item& item) {
  // Only the bytes still to come count: a resumed download of 200 MiB with 150 received needs 50.
  // The minimum keeps the result at 0 if received exceeds total.
  const std::uint64_t needed = item.total - std::min(item.total, item.received);
  if (needed <= library.storage.available_bytes) return false;
  item.status = library::Status::failed;
  item.bytes_per_second = 0;
  item.problem = Problem::not_enough_space;
  item.space = library::Space{needed, library.storage.available_bytes, std::string(DISK)};
  return true;
}

std::uint64_t speed(const library::Snapshot& library) {
  const std::uint64_t limit = library.preferences.bytes_per_second;
  // A limit of 0 means no limit, and a limit above the network's speed has no effect.
  return limit == 0 ? FULL_SPEED : std::min(limit, FULL_SPEED);
}

bool any_running(const library::Snapshot& library) {
  return std::ranges::any_of(
      library.items, [](const library::Item& item) { return item.launch != library::LaunchStatus::idle; });
}

}  // namespace

LibraryWorld& LibraryWorld::held_by(World::Turn& world) {
  return world.model<LibraryWorld>();
}

// Games still open when the daemon ends are closed with it.
LibraryWorld::~LibraryWorld() {
  // Each run owns its asks descriptor. It is closed either here or in advance_runs, which erases
  // the run straight after, so it is not closed twice.
  for (const auto& [game, run] : runs_) {
    stop_game(run.pid);
    ::close(run.asks);
  }
}

bool LibraryWorld::busy(const library::Snapshot& library) const {
  // Paused downloads do not count, so they neither keep the steps going nor block a library move.
  const bool downloading =
      std::ranges::any_of(library.items, [](const library::Item& item) { return active(item.status); });
  return downloading || any_running(library) || moving_steps_ > 0;
}

// Puts the item at the start of a download and records its kind, which finish needs later to know
// what to update. Progress and the last failure are cleared, while priority stays as it was.
void LibraryWorld::queue(library::Item& item, Kind kind, library::UpdateTrigger trigger) {
  // A repair fetches the installed size again and an update an eighth of the game's size, so 320
  // MiB gives 40 MiB. The size must be read before total is replaced, as size_of looks at total.
  item.total = kind == Kind::install  ? size_of(item)
               : kind == Kind::repair ? item.installed_size
                                      : size_of(item) / 8;
  item.received = 0;
  item.status = library::Status::queued;
  item.problem = std::nullopt;
  item.space = std::nullopt;
  downloads_[item.game_id] = Download{kind, trigger, 0};
}

std::optional<Problem> LibraryWorld::install(library::Snapshot& library,
                                             const library::command::Install& asked,
                                             const std::vector<catalog::Game>& catalogue, bool bought) {
  library::Item* item = item_of(library, asked.game_id);
  // The catalogue and ownership checks apply only to a game new to the library; an existing entry
  // goes straight to the status check.
  if (item == nullptr) {
    const auto game = std::ranges::find(catalogue, asked.game_id, &catalog::Game::id);
    if (game == catalogue.end()) return Problem::release_unavailable;
    if (game->access_model != "free" && !bought) return Problem::not_owned;
    library.items.push_back(new_item(asked, next_priority(library)));
    // Taken after the insertion, because push_back can move the items.
    item = &library.items.back();
  }
  // A paused download has to be resumed or cancelled and an installed game updated or repaired. A
  // failed or uninstalled one may be queued again.
  if (item->installed || active(item->status) || item->status == library::Status::paused)
    return Problem::busy;
  queue(*item, Kind::install, library::UpdateTrigger::manual);
  return std::nullopt;
}

std::optional<Problem> LibraryWorld::install_private(library::Snapshot& library,
                                                     const library::command::PrivateInstall& asked) {
  const auto& version = asked.version;
  // Must come first: the new entry takes its version label from the first target, and front() on
  // an empty list is undefined.
  if (version.targets.empty()) return Problem::platform_unavailable;
  library::Item* item = item_of(library, version.game_id);
  if (item == nullptr) {
    library.items.push_back(library::Item{.game_id = version.game_id,
                                          .private_release_id = version.release_id,
                                          .private_version_label = version.targets.front().version,
                                          .title = version.game_name,
                                          .priority = next_priority(library)});
    item = &library.items.back();
  } else if (item->private_release_id != version.release_id) {
    return Problem::release_changed;
  }
  if (item->installed || active(item->status) || item->status == library::Status::paused)
    return Problem::busy;
  queue(*item, Kind::install, library::UpdateTrigger::manual);
  return std::nullopt;
}

std::optional<Problem> LibraryWorld::act(library::Snapshot& library, const std::string& game_id,
                                         library::Action action) {
  library::Item* item = item_of(library, game_id);
  if (item == nullptr) return Problem::not_owned;
  // Unlike active(), this includes paused, because a paused download still has its progress and
  // its entry in downloads_.
  const bool downloading = active(item->status) || item->status == library::Status::paused;
  const bool running = item->launch != library::LaunchStatus::idle;
  using enum library::Action;
  switch (action) {
    case pause:
      if (!active(item->status)) return Problem::busy;
      item->status = library::Status::paused;
      item->bytes_per_second = 0;
      return std::nullopt;
    case resume:
      if (item->status != library::Status::paused) return Problem::busy;
      // Received bytes stay, so the download goes on from where it stopped. It goes back to the
      // queue by priority and its remaining size is checked against the disk again when it starts.
      item->status = library::Status::queued;
      return std::nullopt;
    case retry:
      if (item->status != library::Status::failed) return Problem::busy;
      queue(*item, downloads_.contains(game_id) ? downloads_[game_id].kind : Kind::install,
            library::UpdateTrigger::manual);
      return std::nullopt;
    case cancel:
      if (!downloading) return Problem::busy;
      downloads_.erase(game_id);
      // Cancelling an update or a repair leaves the game installed, so its status returns to
      // complete. Only a first install falls back to not installed.
      item->status = item->installed ? library::Status::complete : library::Status::not_installed;
      item->received = item->total = item->bytes_per_second = 0;
      // A game waiting for its update before it starts would otherwise stay in updating, with no
      // download left to finish and launch it.
      if (item->launch == library::LaunchStatus::updating) item->launch = library::LaunchStatus::idle;
      return std::nullopt;
    case repair:
      if (!item->installed || running || downloading) return Problem::busy;
      queue(*item, Kind::repair, library::UpdateTrigger::manual);
      return std::nullopt;
    case play:
      return LibraryWorld::play(library, *item, {});
    case stop:
      if (!runs_.contains(game_id)) return Problem::busy;
      // Only signals the process. The run stays in runs_ and the launch status unchanged until
      // advance_runs sees the process end and does the bookkeeping.
      stop_game(runs_[game_id].pid);
      return std::nullopt;
    case update:
      if (!item->update_available || running || downloading) return Problem::busy;
      queue(*item, Kind::update, library::UpdateTrigger::manual);
      return std::nullopt;
    case uninstall:
      if (!item->installed || running || downloading) return Problem::busy;
      // The entry itself stays in the library, with its favorite mark, collections and play time,
      // so the game can be installed again without the ownership check.
      item->installed = item->update_available = false;
      item->status = library::Status::not_installed;
      item->installed_size = item->received = item->total = 0;
      item->problem = std::nullopt;
      measure(library);
      return std::nullopt;
    case prioritize:
      if (!active(item->status)) return Problem::busy;
      // One below the lowest priority of all items: with 1, 2 and 3 present the item gets 0. A
      // download already running is not displaced, since next_download picks it before the queue.
      item->priority = std::ranges::min(library.items, {}, &library::Item::priority).priority - 1;
      return std::nullopt;
  }
  return Problem::busy;
}

// A game with several programs asks which one until the player chooses one of them.
std::optional<Problem> LibraryWorld::play(library::Snapshot& library, library::Item& item,
                                          const std::string& program) {
  if (!item.installed) return Problem::program_missing;
  // An entry in downloads_ also blocks play while a download is paused, so a game does not start
  // in the middle of an update or a repair.
  if (item.launch != library::LaunchStatus::idle || downloads_.contains(item.game_id)) return Problem::busy;
  if (!program.empty() && std::ranges::find(item.programs, program) == item.programs.end())
    return Problem::program_missing;
  if (program.empty() && item.programs.size() > 1) {
    // Not a rejection: returning no problem lets the caller publish the item with its question.
    // The player's answer arrives as ChooseProgram and comes back here with a program name.
    item.problem = Problem::choose_program;
    return std::nullopt;
  }
  item.problem = std::nullopt;
  item.crash = std::nullopt;
  // With this mode the update comes first. The launch status remembers that the player wants to
  // play, and finish starts the game once the update is in.
  if (item.update_available && item.update_mode == library::UpdateMode::on_play) {
    queue(item, Kind::update, library::UpdateTrigger::play);
    item.launch = library::LaunchStatus::updating;
    return std::nullopt;
  }
  launch(library, item);
  return std::nullopt;
}

// A failed start is recorded on the item as a problem and a crash, not returned, because launch
// also runs from a step, where no request waits for an answer.
void LibraryWorld::launch(library::Snapshot&, library::Item& item) {
  auto started = start_demo_game(item.title);
  if (!started) {
    log::warn(kLogTarget, "game_not_started", {{"game", item.game_id}, {"error", describe(started.error())}});
    item.launch = library::LaunchStatus::idle;
    item.problem = Problem::launch_failed;
    item.crash = acquisition::Crash{
        .status = "could not start", .starting = true, .output = describe(started.error())};
    return;
  }
  log::info(kLogTarget, "game_started", {{"game", item.game_id}, {"pid", started->pid}});
  // The steady clock measures play time, so a change of the system's time does not distort it. The
  // status remains starting until the next advance_runs finds the process alive.
  runs_[item.game_id] = Run{started->pid, std::chrono::steady_clock::now(), started->asks, item.title};
  item.launch = library::LaunchStatus::starting;
}

std::optional<Problem> LibraryWorld::manage(library::Snapshot& library,
                                            const library::manage::Management& request) {
  namespace manage = library::manage;
  if (std::holds_alternative<manage::CheckUpdates>(request)) {
    library.checking_updates = true;
    // Asking again during a check starts the count over; the result comes from advance_management
    // when it reaches 0.
    checking_steps_ = CHECK_STEPS;
  } else if (const auto* preferences = std::get_if<manage::ReplacePreferences>(&request)) {
    library.preferences = preferences->preferences;
  } else if (const auto* organize = std::get_if<manage::Organize>(&request)) {
    library::Item* item = item_of(library, organize->game_id);
    if (item == nullptr) return Problem::not_owned;
    item->favorite = organize->favorite;
    item->collections = organize->collections;
  } else if (const auto* mode = std::get_if<manage::SetUpdateMode>(&request)) {
    library::Item* item = item_of(library, mode->game_id);
    if (item == nullptr) return Problem::not_owned;
    item->update_mode = mode->mode;
  } else if (const auto* chosen = std::get_if<manage::ChooseProgram>(&request)) {
    library::Item* item = item_of(library, chosen->game_id);
    if (item == nullptr) return Problem::not_owned;
    return play(library, *item, chosen->program);
  } else if (std::holds_alternative<manage::RefreshStorage>(request)) {
    measure(library);
  } else if (std::holds_alternative<manage::ClearCache>(request)) {
    // Cached bytes move from reclaimable to available, so the disk's total in measure stays the
    // same.
    library.storage.available_bytes += library.storage.reclaimable_bytes;
    library.storage.reclaimable_bytes = 0;
  } else if (const auto* move = std::get_if<manage::MoveLibrary>(&request)) {
    // Refused while a download is active, a game is not idle or another move is under way. The
    // location changes only when the move's last step is done.
    if (busy(library)) return Problem::busy;
    library.moving_storage = true;
    library.management_problem = std::nullopt;
    moving_steps_ = MOVE_STEPS;
    moving_to_ = move->directory;
  }
  return std::nullopt;
}

bool LibraryWorld::advance(library::Snapshot& library, bool& changed) {
  changed = advance_downloads(library);
  // The call stands left of the operator on purpose: with changed first, a true value would skip
  // the call and runs would stand still whenever a download moved.
  changed = advance_runs(library) || changed;
  changed = advance_management(library) || changed;
  // Asked after the three parts have run, so an update that the check has just queued keeps the
  // steps going.
  return busy(library) || checking_steps_ > 0;
}

// The download under way moves on, else the queue's first starts; the others wait their turn. A
// download the demo data starts with counts as an install.
library::Item* LibraryWorld::next_download(library::Snapshot& library) {
  library::Item* next = nullptr;
  for (library::Item& item : library.items) {
    // Returns at once, so at most one item downloads or verifies at a time, whatever the
    // priorities in the queue.
    if (item.status == library::Status::downloading || item.status == library::Status::verifying)
      return &item;
    // The strict comparison leaves the earlier item first when two priorities are equal.
    if (item.status == library::Status::queued && (next == nullptr || item.priority < next->priority))
      next = &item;
  }
  return next;
}

bool LibraryWorld::advance_downloads(library::Snapshot& library) {
  library::Item* next = next_download(library);
  if (next == nullptr) return false;
  library::Item& item = *next;
  // For a download that has no entry yet, operator[] creates one with the defaults: an install,
  // started manually.
  Download& download = downloads_[item.game_id];
  const bool held = library.preferences.pause_while_playing && any_running(library);
  // Set anew on each step, so the waiting mark goes away on the first step on which the download
  // is no longer held. Status and received bytes are left alone meanwhile.
  item.waiting = held ? std::optional(library::Waiting::playing) : std::nullopt;
  if (held) {
    item.bytes_per_second = 0;
    return true;
  }
  if (item.status == library::Status::queued) {
    item.status = library::Status::downloading;
    // Space is checked once, at the start, against the bytes still missing. A failed download
    // leaves downloads_, because play and the update check take an entry there for work under way.
    out_of_space(library, item);
    if (item.status == library::Status::failed) downloads_.erase(item.game_id);
    return true;
  }
  if (item.status == library::Status::downloading) {
    item.bytes_per_second = speed(library);
    // At full speed a step brings 96 MiB * 0.25 = 24 MiB, so 240 MiB take ten steps. The last step
    // is cut to total, which lets the equality below detect the end.
    item.received = std::min(
        item.total, item.received + static_cast<std::uint64_t>(item.bytes_per_second * STEP_SECONDS));
    if (item.received == item.total) {
      item.status = library::Status::verifying;
      item.bytes_per_second = 0;
      download.verify_steps = VERIFY_STEPS;
    }
    return true;
  }
  // Set to 3 when the last byte arrives, the counter falls to 2, 1 and 0 on the following steps
  // and the third one finishes. An item that began in verifying has 0 and finishes on its first
  // step.
  if (--download.verify_steps <= 0) finish(library, item);
  return true;
}

void LibraryWorld::finish(library::Snapshot& library, library::Item& item) {
  // Copied, not referenced, because the entry is erased on the next line while its kind and
  // trigger are still needed. Erasing comes before the launch below, so the started game has no
  // download entry.
  const Download download = downloads_[item.game_id];
  downloads_.erase(item.game_id);
  item.status = library::Status::complete;
  item.installed = true;
  if (download.kind == Kind::install) item.installed_size = item.total;
  if (download.kind == Kind::update) {
    item.update_available = false;
    // Inserted at the front, so the newest update comes first.
    library.updates.insert(library.updates.begin(),
                           library::UpdateRecord{item.game_id, item.title, item.artwork, now_ms(),
                                                 download.trigger, item.total});
  }
  // Needs the new installed_size, so it follows the lines that set it.
  measure(library);
  if (item.launch == library::LaunchStatus::updating) launch(library, item);
}

bool LibraryWorld::advance_runs(library::Snapshot& library) {
  bool changed = false;
  for (auto run = runs_.begin(); run != runs_.end();) {
    library::Item* item = item_of(library, run->first);
    // Asks are read before the process is checked for its end and the descriptor closed, so those
    // made just before a game quits are still collected.
    for (int asked = purchase_asks(run->second.asks); asked > 0; --asked)
      asks_.push_back({run->second.pid, run->first, run->second.title});
    const auto end = ended(run->second.pid);
    // A process that has already ended by the first look goes straight from starting to idle.
    if (item != nullptr && !end && item->launch == library::LaunchStatus::starting) {
      item->launch = library::LaunchStatus::running;
      changed = true;
    }
    if (!end) {
      ++run;
      continue;
    }
    if (item != nullptr) {
      // Rounded up to whole seconds: a run of 0.3 s adds 1 and one of 61.2 s adds 62.
      const auto played = std::chrono::steady_clock::now() - run->second.started;
      item->play_seconds +=
          static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::seconds>(played).count());
      item->last_played = now_ms();
      item->launch = library::LaunchStatus::idle;
      // A window closed, or the game stopped from here, ends a run well; anything else is a crash.
      const bool well = (end->code && *end->code == 0) || (end->signal && *end->signal == SIGTERM);
      if (!well)
        item->crash = acquisition::Crash{.status = "ended unexpectedly",
                                         .code = end->code,
                                         .signal = end->signal,
                                         .starting = false,
                                         .output = ""};
      changed = true;
    }
    log::info(kLogTarget, "game_ended", {{"game", run->first}, {"pid", run->second.pid}});
    ::close(run->second.asks);
    // Erasing gives the next valid iterator, which is why the loop header has no increment. The
    // run is removed even if the library has no item for it.
    run = runs_.erase(run);
  }
  return changed;
}

// An update check finds an update for the first installed game without one.
bool LibraryWorld::advance_management(library::Snapshot& library) {
  bool changed = false;
  // The test for more than 0 keeps an idle counter at 0, so this block runs once for each check,
  // on its fourth step.
  if (checking_steps_ > 0 && --checking_steps_ == 0) {
    library.checking_updates = false;
    const auto found = std::ranges::find_if(library.items, [&](const library::Item& item) {
      // A game with a download entry is skipped, paused ones included, so an automatic update does
      // not replace work under way.
      return item.installed && !item.update_available && !downloads_.contains(item.game_id);
    });
    if (found != library.items.end()) {
      found->update_available = true;
      // The update is marked as available in any case. It is queued at once only in automatic
      // mode, with updates not paused and the game idle; otherwise it waits for the player or for
      // the next play.
      if (found->update_mode == library::UpdateMode::automatic && !library.preferences.pause_updates &&
          found->launch == library::LaunchStatus::idle)
        queue(*found, Kind::update, library::UpdateTrigger::automatic);
    }
    changed = true;
  }
  if (moving_steps_ > 0 && --moving_steps_ == 0) {
    library.moving_storage = false;
    // Only an absolute folder can hold the library.
    if (moving_to_.starts_with('/')) {
      // Only the recorded location changes. A relative or empty path leaves the old one in place
      // and reports the problem on the library, since the request was accepted six steps earlier.
      library.storage.location = moving_to_;
    } else {
      library.management_problem = Problem::storage_unavailable;
    }
    changed = true;
  }
  return changed;
}

}  // namespace orlume::stand_in::domains
