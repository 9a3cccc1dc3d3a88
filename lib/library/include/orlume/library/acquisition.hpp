/*
 * Gives these values their JSON shape: each type is paired with a constexpr describe function that
 * fixes the names and forms it takes on the wire. A library Item holds an optional Problem and
 * Crash, the library Snapshot holds the Target, and the install rejection reply carries a Problem
 * as well. Nothing here keeps state, so changing a name or an order here changes the format
 * itself.
 */
#pragma once
// How getting and running a downloadable game went, and for which computer: the install family's one
// problem set, a game's last crash, and this computer's build target.

#include <cstdint>
#include <optional>
#include <string>

#include "orlume/core/json/describe.hpp"

namespace orlume::acquisition {

// The order is the wire's index form: never reorder.
enum class Problem : std::uint8_t {
  sign_in_required,
  unsupported_computer,
  intel_mac_unavailable,
  release_unavailable,
  desktop_access_review_pending,
  platform_unavailable,
  account_restricted,
  app_update_required,
  not_owned,
  architecture_unavailable,
  release_changed,
  delivery_unavailable,
  download_deferred,
  invalid_release,
  integrity_failed,
  archive_rejected,
  program_missing,
  choose_program,
  storage_unavailable,
  // Counting from 0, this is value 19. An enumerator inserted anywhere above would push it to 20,
  // and a 19 already written would then read as storage_unavailable. A new problem therefore goes
  // after launch_failed, which is 23.
  not_enough_space,
  library_full,
  cancelled,
  busy,
  launch_failed
};

// The wire names are literals kept apart from the enumerators, so renaming an enumerator in C++
// leaves the format alone. A new enumerator needs its own named entry here.
constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "acquisition::Problem", json::index_form | json::single_key_form,
      json::named(sign_in_required, "sign_in_required"),
      json::named(unsupported_computer, "unsupported_computer"),
      json::named(intel_mac_unavailable, "intel_mac_unavailable"),
      json::named(release_unavailable, "release_unavailable"),
      json::named(desktop_access_review_pending, "desktop_access_review_pending"),
      json::named(platform_unavailable, "platform_unavailable"),
      json::named(account_restricted, "account_restricted"),
      json::named(app_update_required, "app_update_required"), json::named(not_owned, "not_owned"),
      json::named(architecture_unavailable, "architecture_unavailable"),
      json::named(release_changed, "release_changed"),
      json::named(delivery_unavailable, "delivery_unavailable"),
      json::named(download_deferred, "download_deferred"), json::named(invalid_release, "invalid_release"),
      json::named(integrity_failed, "integrity_failed"), json::named(archive_rejected, "archive_rejected"),
      json::named(program_missing, "program_missing"), json::named(choose_program, "choose_program"),
      json::named(storage_unavailable, "storage_unavailable"),
      json::named(not_enough_space, "not_enough_space"), json::named(library_full, "library_full"),
      json::named(cancelled, "cancelled"), json::named(busy, "busy"),
      json::named(launch_failed, "launch_failed"));
}

// How a game's last run ended when it ended abnormally.
struct Crash {
  std::string status{};
  // Optional, so an exit code of 0 stays distinct from no code at all. The type is signed: a
  // 32-bit code with the top bit set, such as 0xC0000005 on Windows, can be held only as the
  // negative -1073741819.
  std::optional<std::int32_t> code{};
  std::optional<std::int32_t> signal{};
  bool starting = false;  // it ended while still starting
  std::optional<std::string> log{};
  std::string output{};
};

constexpr auto describe(json::tag<Crash>) {
  return json::record<Crash>(
      "acquisition::Crash", json::lenient | json::array_form, json::member("status", &Crash::status),
      json::member("code", &Crash::code, json::absent_as_null),
      json::member("signal", &Crash::signal, json::absent_as_null),
      json::member("starting", &Crash::starting), json::member("log", &Crash::log, json::absent_as_null),
      json::member("output", &Crash::output));
}

// The values keep their hyphens.
enum class Target : std::uint8_t { macos_arm64, macos_amd64, windows_amd64 };

// A C++ identifier cannot contain a hyphen, so the enumerator and the wire name differ:
// macos_arm64 is written "macos-arm64". Text built from the enumerator's own name would not match.
constexpr auto describe(json::tag<Target>) {
  using enum Target;
  return json::enumeration<Target>("acquisition::Target", json::index_form | json::single_key_form,
                                   json::named(macos_arm64, "macos-arm64"),
                                   json::named(macos_amd64, "macos-amd64"),
                                   json::named(windows_amd64, "windows-amd64"));
}

}  // namespace orlume::acquisition
