/*
 * Two enumerations and the tables that tie each enumerator to its JSON name. Problem is used for
 * refused requests, for single failed invitations and inside the pushed snapshot; Availability is
 * a state of the snapshot alone. The describe overloads are the only link between enumerator and
 * text, so an enum and its table have to change together.
 */
#pragma once
// Why the daemon refused a social request, and whether the player's social features can be used.
// Both are closed sets written as bare snake_case strings; the reader also takes {"name": null}.

#include <cstdint>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::social {

// The numeric values follow declaration order and are not what is written, so enumerators may be
// reordered without changing the JSON. A new one also needs an entry in the table below.
enum class Problem : std::uint8_t {
  sign_in_required,
  age_restricted,
  social_restricted,
  not_found,
  forbidden,
  gone,
  conflict,
  idempotency_conflict,
  already_in_party,
  party_full,
  party_locked,
  not_party_leader,
  game_not_found,
  text_not_allowed,
  rejected,
  rate_limited,
  invalid_request,
  not_supported,
  unavailable,
  invalid_response,
  storage_unavailable,
  outbox_full,
};

// A string outside this table has no enumerator to become, so a new name must be known to the
// reader before a writer sends it. Both "party_full" and {"party_full": null} read as party_full.
constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "Problem", json::single_key_form, json::named(sign_in_required, "sign_in_required"),
      json::named(age_restricted, "age_restricted"), json::named(social_restricted, "social_restricted"),
      json::named(not_found, "not_found"), json::named(forbidden, "forbidden"), json::named(gone, "gone"),
      json::named(conflict, "conflict"), json::named(idempotency_conflict, "idempotency_conflict"),
      json::named(already_in_party, "already_in_party"), json::named(party_full, "party_full"),
      json::named(party_locked, "party_locked"), json::named(not_party_leader, "not_party_leader"),
      json::named(game_not_found, "game_not_found"), json::named(text_not_allowed, "text_not_allowed"),
      json::named(rejected, "rejected"), json::named(rate_limited, "rate_limited"),
      json::named(invalid_request, "invalid_request"), json::named(not_supported, "not_supported"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(storage_unavailable, "storage_unavailable"), json::named(outbox_full, "outbox_full"));
}

// Shares age_restricted and social_restricted with Problem, yet the types do not convert into each
// other. Each describe opens its enum with using enum in its own function scope; opening both in
// one scope would make those two names clash.
enum class Availability : std::uint8_t {
  signed_out,
  loading,
  available,
  age_restricted,
  social_restricted,
  failed
};

constexpr auto describe(json::tag<Availability>) {
  using enum Availability;
  return json::enumeration<Availability>(
      "Availability", json::single_key_form, json::named(signed_out, "signed_out"),
      json::named(loading, "loading"), json::named(available, "available"),
      json::named(age_restricted, "age_restricted"), json::named(social_restricted, "social_restricted"),
      json::named(failed, "failed"));
}

}  // namespace orlume::auth::social
