/*
 * Models library management as one closed set of request structs, joined in the Management variant
 * and told apart on the wire by a "kind" member. The library_manage command carries one such
 * request as its action. Preferences and Storage travel the other way too or only that way: both
 * are parts of the library Snapshot, and Preferences also comes back whole inside
 * ReplacePreferences. The types are plain values, and their describe functions hold the wire
 * names.
 */
#pragma once
// Library management: the requests the page (and two commands of their own) send the daemon, the
// download preferences, the library folder's storage figures and a game's update mode.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "orlume/core/json/describe.hpp"

namespace orlume::library {

// The index form is accepted, so the order is part of the format: automatic is 0 and on_play is 1.
// A new mode goes at the end.
enum class UpdateMode : std::uint8_t { automatic, on_play };

constexpr auto describe(json::tag<UpdateMode>) {
  return json::enumeration<UpdateMode>("library::UpdateMode", json::index_form | json::single_key_form,
                                       json::named(UpdateMode::automatic, "automatic"),
                                       json::named(UpdateMode::on_play, "on_play"));
}

namespace manage {

// Used in both directions, as the snapshot's current preferences and as the content of
// ReplacePreferences. A sender that changes one setting starts from the current values, because a
// field left at its default here is sent as that default.
struct Preferences {
  bool notifications = false;
  std::uint64_t bytes_per_second = 0;  // 0: no limit
  bool pause_while_playing = false;
  // Daily download hours in minutes after midnight; equal ends: any time.
  std::uint16_t schedule_start = 0;
  // 1320 stands for 22:00 and 360 for 06:00. The defaults are 0 and 0, which are equal and so set
  // no hours.
  std::uint16_t schedule_end = 0;
  bool pause_updates = false;
};

// Input without "notifications" or "pauseUpdates" reads as false for them. The other members name
// no such fallback.
constexpr auto describe(json::tag<Preferences>) {
  return json::record<Preferences>(
      "library::manage::Preferences", json::strict | json::array_form,
      json::member("notifications", &Preferences::notifications, json::defaults_to(false)),
      json::member("bytesPerSecond", &Preferences::bytes_per_second),
      json::member("pauseWhilePlaying", &Preferences::pause_while_playing),
      json::member("scheduleStart", &Preferences::schedule_start),
      json::member("scheduleEnd", &Preferences::schedule_end),
      json::member("pauseUpdates", &Preferences::pause_updates, json::defaults_to(false)));
}

struct Storage {
  std::uint64_t used_bytes = 0;
  std::uint64_t available_bytes = 0;
  std::uint64_t reclaimable_bytes = 0;  // unused downloads, which clear_cache deletes
  std::string location;
};

constexpr auto describe(json::tag<Storage>) {
  return json::record<Storage>("library::manage::Storage", json::lenient | json::array_form,
                               json::member("usedBytes", &Storage::used_bytes),
                               json::member("availableBytes", &Storage::available_bytes),
                               json::member("reclaimableBytes", &Storage::reclaimable_bytes),
                               json::member("location", &Storage::location));
}

// ---- the request kinds; members are snake_case on the wire ----

struct CheckUpdates {};
// The preferences stay nested under their own member instead of being spread beside the tag:
// {"kind":"preferences","preferences":{...}}. The inner object keeps its camelCase names, such as
// "bytesPerSecond".
struct ReplacePreferences {
  Preferences preferences;
};
// Carries both marks at once and has no way to say that one is unchanged. To toggle favorite, send
// the game's present collections along with it; an empty list means no collections.
struct Organize {
  std::string game_id;
  bool favorite = false;
  std::vector<std::string> collections;
};
struct SetUpdateMode {
  std::string game_id;
  UpdateMode mode = UpdateMode::automatic;
};
// One of the item's own programs.
struct ChooseProgram {
  std::string game_id;
  std::string program;
};
// Has no members and so no describe function; its kind entry in Management is enough, and the
// request is just {"kind":"refresh_storage"}. CheckUpdates and ClearCache work the same way.
struct RefreshStorage {};
struct ClearCache {};
// Sent only by desktop_move_library.
struct MoveLibrary {
  std::string directory;
};

constexpr auto describe(json::tag<ReplacePreferences>) {
  return json::record<ReplacePreferences>("Preferences", json::strict | json::array_form,
                                          json::member("preferences", &ReplacePreferences::preferences));
}
constexpr auto describe(json::tag<Organize>) {
  return json::record<Organize>(
      "Organize", json::strict | json::array_form, json::member("game_id", &Organize::game_id),
      json::member("favorite", &Organize::favorite), json::member("collections", &Organize::collections));
}
constexpr auto describe(json::tag<SetUpdateMode>) {
  return json::record<SetUpdateMode>("SetUpdateMode", json::strict | json::array_form,
                                     json::member("game_id", &SetUpdateMode::game_id),
                                     json::member("mode", &SetUpdateMode::mode));
}
constexpr auto describe(json::tag<ChooseProgram>) {
  return json::record<ChooseProgram>("ChooseProgram", json::strict | json::array_form,
                                     json::member("game_id", &ChooseProgram::game_id),
                                     json::member("program", &ChooseProgram::program));
}
constexpr auto describe(json::tag<MoveLibrary>) {
  return json::record<MoveLibrary>("MoveLibrary", json::strict | json::array_form,
                                   json::member("directory", &MoveLibrary::directory));
}

// A type of its own that inherits the variant's constructors, so a request converts straight into
// a Management. Made without a value it holds the first alternative, CheckUpdates; putting another
// type first would change that default.
struct Management : std::variant<CheckUpdates, ReplacePreferences, Organize, SetUpdateMode, ChooseProgram,
                                 RefreshStorage, ClearCache, MoveLibrary> {
  using variant::variant;
};

// The tag sits beside the request's own members, as in
// {"kind":"set_update_mode","game_id":"g","mode":"on_play"}, so no request may have a member
// called "kind". A new request needs both an alternative in the variant and an entry here.
constexpr auto describe(json::tag<Management>) {
  return json::internally_tagged<Management>(
      "library::manage::Management", "kind", json::array_form, json::kind<CheckUpdates>("check_updates"),
      json::kind<ReplacePreferences>("preferences"), json::kind<Organize>("organize"),
      json::kind<SetUpdateMode>("set_update_mode"), json::kind<ChooseProgram>("choose_program"),
      json::kind<RefreshStorage>("refresh_storage"), json::kind<ClearCache>("clear_cache"),
      json::kind<MoveLibrary>("move_library"));
}

}  // namespace manage
}  // namespace orlume::library
