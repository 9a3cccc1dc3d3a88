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

namespace kinds = orlume::mods;
using kinds::Phase;
using kinds::Snapshot;
using kinds::platform::SteamGame;

constexpr std::string_view DATA = "library.json";  // the installer needs the library's target
constexpr std::string_view KEPT = "quillmere";
constexpr std::string_view VERSION = "2.4.1";
constexpr std::string_view FOLDER = "C:/Program Files (x86)/Steam/steamapps/sourcemods/quillmere";
constexpr auto STEP = std::chrono::milliseconds{600};

std::string title(SteamGame game) {
  return game == SteamGame::tf2 ? "Team Fortress 2" : "Source SDK Base 2013 Multiplayer";
}

bool on_windows(World::Turn& world) {
  const protocol::Response* state = world.state(DATA);
  const auto* library = state != nullptr ? std::get_if<library::response::Library>(state) : nullptr;
  return library != nullptr && library->library.target == acquisition::Target::windows_amd64;
}

Snapshot first_snapshot() {
  return Snapshot{.phase = Phase::needs_prerequisites,
                  .version = std::string(VERSION),
                  .message = "Install Team Fortress 2 and Source SDK Base 2013 Multiplayer from Steam first.",
                  .missing = {SteamGame::tf2, SteamGame::source_sdk}};
}

Snapshot current(World::Turn& world) {
  if (!on_windows(world))
    return Snapshot{.phase = Phase::unavailable,
                    .version = std::string(VERSION),
                    .message = "QuillMere runs on Windows computers only."};
  const protocol::Response* kept = world.kept(DATA, KEPT);
  const auto* reply = kept != nullptr ? std::get_if<kinds::response::Mod>(kept) : nullptr;
  return reply != nullptr ? reply->snapshot : first_snapshot();
}

void keep(World::Turn& world, Snapshot snapshot) {
  world.keep(DATA, KEPT, kinds::response::Mod{protocol::VERSION, std::move(snapshot)});
}

// Where a finished check lands: what is missing, then whether the mod is there.
Snapshot settled(Snapshot snapshot) {
  const bool installed = snapshot.folder.has_value();
  snapshot.removable = installed;
  if (!snapshot.missing.empty()) {
    snapshot.phase = Phase::needs_prerequisites;
    snapshot.message = "Install " + title(snapshot.missing.front()) + " from Steam first.";
  } else if (installed) {
    snapshot.phase = Phase::installed;
    snapshot.message = "QuillMere " + std::string(VERSION) + " is installed.";
  } else {
    snapshot.phase = Phase::ready;
    snapshot.message = "Everything QuillMere needs is installed. Ready to install.";
  }
  return snapshot;
}

// Moves the installer to `next` now, then runs `then` on it after a step.
void move(World::Turn& world, Snapshot next, Snapshot (*then)(Snapshot)) {
  keep(world, next);
  if (then == nullptr) return;
  world.later(STEP, [then](World::Turn& turn) { keep(turn, then(current(turn))); });
}

Snapshot phase(Snapshot snapshot, Phase phase, std::string message) {
  snapshot.phase = phase;
  snapshot.message = std::move(message);
  snapshot.removable = false;
  return snapshot;
}

Snapshot installing(Snapshot s) {
  Snapshot next = phase(std::move(s), Phase::installing, "Installing QuillMere\u2026");
  return next;
}
Snapshot finish_install(Snapshot s) {
  s.folder = std::string(FOLDER);
  return settled(std::move(s));
}
Snapshot running(Snapshot s) {
  return phase(std::move(s), Phase::running, "QuillMere is running.");
}
Snapshot removed(Snapshot s) {
  s.folder.reset();
  return settled(std::move(s));
}

std::optional<std::string> refusal(const Snapshot& now, const kinds::Action& action) {
  const bool busy = now.phase == Phase::checking || now.phase == Phase::downloading ||
                    now.phase == Phase::installing || now.phase == Phase::launching ||
                    now.phase == Phase::removing;
  if (std::holds_alternative<kinds::action::Status>(action)) return std::nullopt;
  if (now.phase == Phase::unavailable) return "QuillMere runs on Windows computers only.";
  if (busy) return "QuillMere is busy. Wait a moment and try again.";
  if (const auto* wanted = std::get_if<kinds::action::InstallPrerequisite>(&action)) {
    if (std::ranges::find(now.missing, wanted->game) == now.missing.end())
      return title(wanted->game) + " is already installed.";
  }
  if (std::holds_alternative<kinds::action::Install>(action) && now.phase != Phase::ready)
    return "QuillMere is not ready to install.";
  if (std::holds_alternative<kinds::action::Play>(action) && now.phase != Phase::installed)
    return "Install QuillMere before playing.";
  if (std::holds_alternative<kinds::action::Remove>(action) && !now.removable)
    return "QuillMere is not installed.";
  return std::nullopt;
}

void act(World::Turn& world, const Snapshot& now, const kinds::Action& action) {
  if (std::holds_alternative<kinds::action::Check>(action)) {
    return move(world, phase(now, Phase::checking, "Checking the installation\u2026"), &settled);
  }
  if (const auto* wanted = std::get_if<kinds::action::InstallPrerequisite>(&action)) {
    Snapshot next = phase(now, Phase::checking, "Steam is installing " + title(wanted->game) + "\u2026");
    std::erase(next.missing, wanted->game);  // Steam has it by the next step
    next.missing.insert(next.missing.begin(), wanted->game);
    keep(world, next);
    const SteamGame game = wanted->game;
    world.later(STEP, [game](World::Turn& turn) {
      Snapshot done = current(turn);
      std::erase(done.missing, game);
      keep(turn, settled(std::move(done)));
    });
    return;
  }
  if (std::holds_alternative<kinds::action::Install>(action)) {
    keep(world, phase(now, Phase::downloading, "Downloading QuillMere\u2026"));
    world.later(STEP, [](World::Turn& turn) { move(turn, installing(current(turn)), &finish_install); });
    return;
  }
  if (std::holds_alternative<kinds::action::Play>(action)) {
    keep(world, phase(now, Phase::launching, "Starting QuillMere\u2026"));
    world.later(STEP, [](World::Turn& turn) {
      move(turn, running(current(turn)), nullptr);
      turn.later(STEP * 5, [](World::Turn& after) { keep(after, settled(current(after))); });
    });
    return;
  }
  if (std::holds_alternative<kinds::action::Remove>(action)) {
    return move(world, phase(now, Phase::removing, "Removing QuillMere\u2026"), &removed);
  }
}

Reply mod(const protocol::Command& command, Visit& visit) {
  World::Turn& world = visit.world();
  const auto& asked = std::get<kinds::command::Mod>(command);
  switch (world.scenario()) {
    case Scenario::ModRejected:
      return answer(kinds::response::ModRejected{protocol::VERSION, "QuillMere refused the request."});
    case Scenario::ModWrongKind:
      return answer(rejected(protocol::Problem::invalid_request));
    default:
      break;
  }
  const Snapshot now = current(world);
  if (auto refused = refusal(now, asked.action))
    return answer(kinds::response::ModRejected{protocol::VERSION, std::move(*refused)});
  if (now.phase != Phase::unavailable) act(world, now, asked.action);
  return answer(kinds::response::Mod{protocol::VERSION, current(world)});
}

constexpr Row ROWS[] = {
    {.kind = "mod", .handle = &mod, .data_file = DATA},
};

}  // namespace

std::span<const Row> mods_rows() {
  return ROWS;
}

}  // namespace orlume::stand_in::domains
