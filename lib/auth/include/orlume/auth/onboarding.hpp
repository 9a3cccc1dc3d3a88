/*
 * Defines the onboarding messages as plain records, each with a describe overload that ties its
 * members to JSON names. An Action is read by its `kind` tag into one of four structs; the answer
 * is a Snapshot holding the Profile and an optional age band, or else a Problem code. Requests
 * that change something are strict about unknown members, while answers are lenient, so the daemon
 * can add members to an answer without breaking the reader.
 */
#pragma once
// Onboarding: the birthday from which the platform derives an age band, and the public profile a new
// player sets up. The page asks with an Action; the daemon answers with the player's Snapshot.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::onboarding {

struct Read {};
struct SaveBirthday {
  // Carried as text; nothing here checks its form.
  std::string birthday;
};
struct SetupProfile {
  std::string handle;
  std::string display_name;
  // The counterpart of Profile::version, with version_conflict as the problem code for a mismatch.
  std::uint64_t expected_version = 0;
};
// Has no handle, so among these actions only SetupProfile can send one.
struct UpdateProfile {
  std::string display_name;
  std::uint64_t expected_version = 0;
};

using Action = std::variant<Read, SaveBirthday, SetupProfile, UpdateProfile>;

enum class AgeBand { child, teen, adult };

struct Profile {
  std::optional<std::string> handle{};
  std::string display_name;
  std::uint64_t version = 0;
  // Sent by the daemon as its own member, not worked out here from a missing handle.
  bool needs_profile_setup = false;
};

struct Snapshot {
  std::string user_id;
  Profile profile;
  // Null or absent on the wire reads as empty, so test it before use; AgeBand has no value for an
  // unknown band.
  std::optional<AgeBand> age_band{};
};

// Separate from auth::Problem although some codes, such as busy and unavailable, are in both;
// inside this namespace the plain name means this enum.
enum class Problem {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  handle_taken,
  handle_locked,
  version_conflict,
  age_declaration_locked,
  forbidden,
  busy
};

// "read" takes no members; any it is sent are ignored, never forwarded.
constexpr auto describe(json::tag<Read>) {
  return json::record<Read>("auth::onboarding::Read", json::lenient);
}
constexpr auto describe(json::tag<SaveBirthday>) {
  return json::record<SaveBirthday>("auth::onboarding::SaveBirthday", json::strict,
                                    json::member("birthday", &SaveBirthday::birthday));
}
constexpr auto describe(json::tag<SetupProfile>) {
  return json::record<SetupProfile>("auth::onboarding::SetupProfile", json::strict,
                                    json::member("handle", &SetupProfile::handle),
                                    json::member("displayName", &SetupProfile::display_name),
                                    json::member("expectedVersion", &SetupProfile::expected_version));
}
constexpr auto describe(json::tag<UpdateProfile>) {
  return json::record<UpdateProfile>("auth::onboarding::UpdateProfile", json::strict,
                                     json::member("displayName", &UpdateProfile::display_name),
                                     json::member("expectedVersion", &UpdateProfile::expected_version));
}
// Action is an alias of std::variant, so argument-dependent lookup finds this overload through the
// alternatives, which live in this namespace.
constexpr auto describe(json::tag<Action>) {
  // The tag picks the alternative and that type's own describe then judges the members:
  // save_birthday with an extra `handle` is refused, read with one is not.
  return json::internally_tagged<Action>("auth::onboarding::Action", "kind", json::strict,
                                         json::kind<Read>("read"), json::kind<SaveBirthday>("save_birthday"),
                                         json::kind<SetupProfile>("setup_profile"),
                                         json::kind<UpdateProfile>("update_profile"));
}

constexpr auto describe(json::tag<AgeBand>) {
  return json::enumeration<AgeBand>("auth::onboarding::AgeBand", json::lenient,
                                    json::named(AgeBand::child, "child"), json::named(AgeBand::teen, "teen"),
                                    json::named(AgeBand::adult, "adult"));
}

constexpr auto describe(json::tag<Profile>) {
  return json::record<Profile>("auth::onboarding::Profile", json::lenient,
                               json::member("handle", &Profile::handle, json::absent_as_null),
                               json::member("displayName", &Profile::display_name),
                               json::member("version", &Profile::version),
                               json::member("needsProfileSetup", &Profile::needs_profile_setup));
}

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("auth::onboarding::Snapshot", json::lenient,
                                json::member("userId", &Snapshot::user_id),
                                json::member("profile", &Snapshot::profile),
                                json::member("ageBand", &Snapshot::age_band, json::absent_as_null));
}

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "auth::onboarding::Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(handle_taken, "handle_taken"),
      json::named(handle_locked, "handle_locked"), json::named(version_conflict, "version_conflict"),
      json::named(age_declaration_locked, "age_declaration_locked"), json::named(forbidden, "forbidden"),
      json::named(busy, "busy"));
}

}  // namespace orlume::auth::onboarding
