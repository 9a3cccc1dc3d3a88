#pragma once
// The QuillMere mod installer as the page and the daemon see it: what the page asks of it, the
// Steam titles it needs and where it stands. The daemon does the work; the application only carries
// these records between them.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/core/json/registry.hpp"

namespace orlume::mods {

namespace platform {

// The order is the reader's order: never reorder.
enum class SteamGame : std::uint8_t { tf2, source_sdk };

constexpr auto describe(json::tag<SteamGame>) {
  return json::enumeration<SteamGame>("mods::platform::SteamGame", json::lenient,
                                      json::named(SteamGame::tf2, "tf2"),
                                      json::named(SteamGame::source_sdk, "source_sdk"));
}

}  // namespace platform

namespace action {
struct Status {};
struct Check {};
struct Install {};
struct Play {};
struct Remove {};
struct InstallPrerequisite {
  platform::SteamGame game = platform::SteamGame::tf2;
};

// The kinds without members take no other member either.
constexpr auto describe(json::tag<Status>) {
  return json::record<Status>("Status", json::strict);
}
constexpr auto describe(json::tag<Check>) {
  return json::record<Check>("Check", json::strict);
}
constexpr auto describe(json::tag<Install>) {
  return json::record<Install>("Install", json::strict);
}
constexpr auto describe(json::tag<Play>) {
  return json::record<Play>("Play", json::strict);
}
constexpr auto describe(json::tag<Remove>) {
  return json::record<Remove>("Remove", json::strict);
}
constexpr auto describe(json::tag<InstallPrerequisite>) {
  return json::record<InstallPrerequisite>("InstallPrerequisite", json::strict,
                                           json::member("game", &InstallPrerequisite::game));
}
}  // namespace action

// A type of its own, so that its description is found beside it.
struct Action : std::variant<action::Status, action::Check, action::Install, action::Play, action::Remove,
                             action::InstallPrerequisite> {
  using variant::variant;
};

constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>(
      "mods::Action", "kind", json::strict, json::kind<action::Status>("status"),
      json::kind<action::Check>("check"), json::kind<action::Install>("install"),
      json::kind<action::Play>("play"), json::kind<action::Remove>("remove"),
      json::kind<action::InstallPrerequisite>("install_prerequisite"));
}

enum class Phase : std::uint8_t {
  unavailable,
  checking,
  needs_prerequisites,
  ready,
  downloading,
  installing,
  installed,
  launching,
  running,
  removing,
  failed
};

constexpr auto describe(json::tag<Phase>) {
  using enum Phase;
  return json::enumeration<Phase>("mods::Phase", json::lenient, json::named(unavailable, "unavailable"),
                                  json::named(checking, "checking"),
                                  json::named(needs_prerequisites, "needs_prerequisites"),
                                  json::named(ready, "ready"), json::named(downloading, "downloading"),
                                  json::named(installing, "installing"), json::named(installed, "installed"),
                                  json::named(launching, "launching"), json::named(running, "running"),
                                  json::named(removing, "removing"), json::named(failed, "failed"));
}

struct Snapshot {
  Phase phase = Phase::unavailable;
  std::string version{};
  std::optional<std::string> folder{};
  std::string message{};  // the installer's status line
  std::vector<platform::SteamGame> missing{};
  bool removable = false;
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("mods::Snapshot", json::lenient, json::member("phase", &Snapshot::phase),
                                json::member("version", &Snapshot::version),
                                json::member("folder", &Snapshot::folder, json::absent_as_null),
                                json::member("message", &Snapshot::message),
                                json::member("missing", &Snapshot::missing),
                                json::member("removable", &Snapshot::removable));
}

// Adds the installer's records.
void register_records(json::RecordTable& table);

}  // namespace orlume::mods
