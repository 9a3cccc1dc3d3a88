// The QuillMere mod installer as a phase machine over the demo world. The installer needs the two
// Steam titles and a Windows library; every action moves it at once and, where work takes time,
// on again a moment later. The page asks with "status" to follow it. Scenarios spoil the replies:
// mod-rejected refuses every action, mod-wrong-kind answers another kind, mod-malformed sends a
// snapshot that does not read, mod-late answers after the application's 2 s.

#include <algorithm>
#include <string>

#include "../replies.hpp"
#include "domains.hpp"
#include "orlume/library/protocol.hpp"
#include "orlume/mods/protocol.hpp"
#include "orlume/protocol/limits.hpp"

namespace orlume::stand_in::domains {
namespace {

// The one snapshot of the installer lives under this key: keep writes it and current reads it
// back, so both must use the same key or every action would start over from first_snapshot.
constexpr std::string_view KEPT = "quillmere";
constexpr std::string_view VERSION = "2.4.1";
constexpr std::string_view FOLDER = "C:/Program Files (x86)/Steam/steamapps/sourcemods/quillmere";
// One wait between phases. An install takes two of them, 1.2 s in all, and a game that is started
// runs for five, 3 s.
constexpr auto INSTALLER_STEP = std::chrono::milliseconds{600};

std::string title(mods::platform::SteamGame game) {
  return game == mods::platform::SteamGame::tf2 ? "Team Fortress 2" : "Source SDK Base 2013 Multiplayer";
}

// False as well when the library has no state or the state holds another kind of reply, so current
// then reports the mod as unavailable.
bool on_windows(World::Turn& world) {
  const protocol::Response* state = world.state(LIBRARY_DATA);
  const auto* library = state != nullptr ? std::get_if<library::response::Library>(state) : nullptr;
  return library != nullptr && library->library.target == acquisition::Target::windows_amd64;
}

mods::Snapshot first_snapshot() {
  return mods::Snapshot{
      .phase = mods::Phase::needs_prerequisites,
      .version = std::string(VERSION),
      .message = "Install Team Fortress 2 and Source SDK Base 2013 Multiplayer from Steam first.",
      .missing = {mods::platform::SteamGame::tf2, mods::platform::SteamGame::source_sdk}};
}

// The target is looked at before the kept snapshot, so progress kept earlier does not show while
// the library targets another platform.
mods::Snapshot current(World::Turn& world) {
  if (!on_windows(world))
    return mods::Snapshot{.phase = mods::Phase::unavailable,
                          .version = std::string(VERSION),
                          .message = "QuillMere runs on Windows computers only."};
  const protocol::Response* kept = world.kept(LIBRARY_DATA, KEPT);
  const auto* reply = kept != nullptr ? std::get_if<mods::response::Mod>(kept) : nullptr;
  return reply != nullptr ? reply->snapshot : first_snapshot();
}

void keep(World::Turn& world, mods::Snapshot snapshot) {
  world.keep(LIBRARY_DATA, KEPT, mods::response::Mod{protocol::VERSION, std::move(snapshot)});
}

// Where a finished check lands: what is missing, then whether the mod is there.
mods::Snapshot settled(mods::Snapshot snapshot) {
  // The folder is the only record that the mod is installed: finish_install sets it and removed
  // clears it. The removable flag is worked out from it again here because phase() switches it
  // off.
  const bool installed = snapshot.folder.has_value();
  snapshot.removable = installed;
  // Missing titles win over an installed mod. The message names just the first one: with both
  // missing, once Team Fortress 2 is in, the front is the SDK and the player is told to install
  // that next.
  if (!snapshot.missing.empty()) {
    snapshot.phase = mods::Phase::needs_prerequisites;
    snapshot.message = "Install " + title(snapshot.missing.front()) + " from Steam first.";
  } else if (installed) {
    snapshot.phase = mods::Phase::installed;
    snapshot.message = "QuillMere " + std::string(VERSION) + " is installed.";
  } else {
    snapshot.phase = mods::Phase::ready;
    snapshot.message = "Everything QuillMere needs is installed. Ready to install.";
  }
  return snapshot;
}

// Moves the installer to `next` now, then runs `then` on it after a step.
void move(World::Turn& world, mods::Snapshot next, mods::Snapshot (*then)(mods::Snapshot)) {
  keep(world, next);
  // No follow-up means the phase stays until something else changes it, as Play does with running.
  if (then == nullptr) return;
  // Reads the snapshot again when the step fires, so `then` works on what is kept at that moment
  // and not on a copy taken when the step was planned.
  world.later(INSTALLER_STEP, [then](World::Turn& turn) { keep(turn, then(current(turn))); });
}

// Folder and missing titles carry over untouched, which lets settled find the right resting phase
// later. Clearing removable makes refusal turn down Remove while the game is running, a phase that
// does not count as busy.
mods::Snapshot phase(mods::Snapshot snapshot, mods::Phase phase, std::string message) {
  snapshot.phase = phase;
  snapshot.message = std::move(message);
  snapshot.removable = false;
  return snapshot;
}

mods::Snapshot installing(mods::Snapshot s) {
  mods::Snapshot next = phase(std::move(s), mods::Phase::installing, "Installing QuillMere\u2026");
  return next;
}
mods::Snapshot finish_install(mods::Snapshot s) {
  // Must come before settled, which would otherwise find no folder and land on ready again.
  s.folder = std::string(FOLDER);
  return settled(std::move(s));
}
mods::Snapshot running(mods::Snapshot s) {
  return phase(std::move(s), mods::Phase::running, "QuillMere is running.");
}
mods::Snapshot removed(mods::Snapshot s) {
  s.folder.reset();
  return settled(std::move(s));
}

// Gives the text that refuses the action, or nothing when act_on_mod may go ahead.
std::optional<std::string> refusal(const mods::Snapshot& now, const mods::Action& action) {
  const bool busy = now.phase == mods::Phase::checking || now.phase == mods::Phase::downloading ||
                    now.phase == mods::Phase::installing || now.phase == mods::Phase::launching ||
                    now.phase == mods::Phase::removing;
  // Comes first so that the page can follow the installer in every phase, busy and unavailable
  // included.
  if (std::holds_alternative<mods::action::Status>(action)) return std::nullopt;
  if (now.phase == mods::Phase::unavailable) return "QuillMere runs on Windows computers only.";
  // Keeps a second chain of delayed steps from starting while one is still rewriting the same
  // snapshot.
  if (busy) return "QuillMere is busy. Wait a moment and try again.";
  if (const auto* wanted = std::get_if<mods::action::InstallPrerequisite>(&action)) {
    if (std::ranges::find(now.missing, wanted->game) == now.missing.end())
      return title(wanted->game) + " is already installed.";
  }
  // Settled reaches ready only with no title missing, so the prerequisites need no check of their
  // own here.
  if (std::holds_alternative<mods::action::Install>(action) && now.phase != mods::Phase::ready)
    return "QuillMere is not ready to install.";
  if (std::holds_alternative<mods::action::Play>(action) && now.phase != mods::Phase::installed)
    return "Install QuillMere before playing.";
  if (std::holds_alternative<mods::action::Remove>(action) && !now.removable)
    return "QuillMere is not installed.";
  return std::nullopt;
}

// Expects an action that refusal let through. Status matches no branch and changes nothing.
void act_on_mod(World::Turn& world, const mods::Snapshot& now, const mods::Action& action) {
  if (std::holds_alternative<mods::action::Check>(action)) {
    return move(world, phase(now, mods::Phase::checking, "Checking the installation\u2026"), &settled);
  }
  if (const auto* wanted = std::get_if<mods::action::InstallPrerequisite>(&action)) {
    mods::Snapshot next =
        phase(now, mods::Phase::checking, "Steam is installing " + title(wanted->game) + "\u2026");
    // The title stays listed while Steam works, but moves to the front: {tf2, source_sdk} with
    // source_sdk wanted becomes {source_sdk, tf2}. The delayed step takes it out.
    std::erase(next.missing, wanted->game);  // Steam has it by the next step
    next.missing.insert(next.missing.begin(), wanted->game);
    keep(world, next);
    const mods::platform::SteamGame game = wanted->game;
    // This step has to remember which title was asked for, and move takes a plain function, which
    // cannot capture. The game is copied because `wanted` points into the request, which may be
    // gone by then.
    world.later(INSTALLER_STEP, [game](World::Turn& turn) {
      mods::Snapshot done = current(turn);
      std::erase(done.missing, game);
      keep(turn, settled(std::move(done)));
    });
    return;
  }
  if (std::holds_alternative<mods::action::Install>(action)) {
    // Downloading shows at once, installing after 600 ms and installed after 1200 ms. The second
    // wait is planned only when the first has passed, which keeps the phases in order.
    keep(world, phase(now, mods::Phase::downloading, "Downloading QuillMere\u2026"));
    world.later(INSTALLER_STEP,
                [](World::Turn& turn) { move(turn, installing(current(turn)), &finish_install); });
    return;
  }
  if (std::holds_alternative<mods::action::Play>(action)) {
    keep(world, phase(now, mods::Phase::launching, "Starting QuillMere\u2026"));
    // Running begins after 600 ms and ends at 3600 ms, when settled finds the folder still set and
    // goes back to installed.
    world.later(INSTALLER_STEP, [](World::Turn& turn) {
      move(turn, running(current(turn)), nullptr);
      turn.later(INSTALLER_STEP * 5, [](World::Turn& after) { keep(after, settled(current(after))); });
    });
    return;
  }
  if (std::holds_alternative<mods::action::Remove>(action)) {
    return move(world, phase(now, mods::Phase::removing, "Removing QuillMere\u2026"), &removed);
  }
}

Reply mod(const mods::command::Mod& asked, Visit& visit) {
  World::Turn& world = visit.world();
  // The spoiled replies leave before any state is read or changed, so the installer stands where
  // it was.
  switch (world.scenario()) {
    case Scenario::ModRejected:
      return answer(mods::response::ModRejected{protocol::VERSION, "QuillMere refused the request."});
    case Scenario::ModWrongKind:
      return answer(rejected(protocol::Problem::invalid_request));
    default:
      break;
  }
  const mods::Snapshot now = current(world);
  if (auto refused = refusal(now, asked.action))
    return answer(mods::response::ModRejected{protocol::VERSION, std::move(*refused)});
  if (now.phase != mods::Phase::unavailable) act_on_mod(world, now, asked.action);
  // Reads the world again because act_on_mod has just kept a new phase: an accepted Install is
  // answered with downloading, while `now` still says ready.
  return answer(mods::response::Mod{protocol::VERSION, current(world)});
}

}  // namespace

std::span<const Row> mods_rows() {
  // Static, since the span returned points into the array after the function ends.
  static constexpr Row ROWS[] = {
      // The installer needs the library's target.
      row<protocol::Command::Mod, &mod>(LIBRARY_DATA),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
