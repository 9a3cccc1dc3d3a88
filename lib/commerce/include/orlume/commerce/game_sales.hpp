/*
 * Describes a question and its answer: an Action with no data of its own goes out, and a Snapshot
 * naming the player and the game comes back. The snapshot may hold a purchase, whose type and JSON
 * form come from game_purchase, and a problem code. Each type's describe overload is found through
 * json::tag, so it belongs in the same namespace as the type.
 */
#pragma once
// Buying a game with money: what the page asks, the sale state of one game for one player that the
// daemon answers, and the family's problem codes. The application reads only the purchase's id and
// `pending`, and may set `problem`; everything else passes through.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orlume/commerce/game_purchase.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth::game_sales {

// These are empty because the type itself is the whole message. Read comes first in the variant,
// so a default-constructed Action reads and does not start a purchase.
struct Read {};
struct Buy {};
struct Resume {};

// Members beside "kind" are ignored.
using Action = std::variant<Read, Buy, Resume>;

// Uses default options where the in-game checkout actions use strict, so
// {"kind":"buy","gameId":"g"} is still a Buy and the extra member is dropped.
constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("Action", "kind", json::Options{}, json::kind<Read>("read"),
                                         json::kind<Buy>("buy"), json::kind<Resume>("resume"));
}

// A separate type from the in-game checkout's Problem, although several codes share their
// spelling.
enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  busy,
  storage_unavailable,
  age_required,
  adult_required,
  content_restricted,
  not_for_sale,
  not_purchasable,
  not_found,
  already_owned,
  coming_soon,
  payment_pending,
  payment_provider_rejected,
};

// Enumerators and wire names are matched only by this list, so a new code must be added in both
// places.
constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(busy, "busy"),
      json::named(storage_unavailable, "storage_unavailable"), json::named(age_required, "age_required"),
      json::named(adult_required, "adult_required"), json::named(content_restricted, "content_restricted"),
      json::named(not_for_sale, "not_for_sale"), json::named(not_purchasable, "not_purchasable"),
      json::named(not_found, "not_found"), json::named(already_owned, "already_owned"),
      json::named(coming_soon, "coming_soon"), json::named(payment_pending, "payment_pending"),
      json::named(payment_provider_rejected, "payment_provider_rejected"));
}

struct Snapshot {
  std::string player_id;
  std::string game_id;
  std::optional<game_purchase::Purchase> purchase{};
  // A flag of the snapshot itself, distinct from Status::pending inside the purchase. It can be
  // read even when there is no purchase.
  bool pending = false;
  bool owned = false;
  std::optional<Problem> problem{};
};

// An absent purchase or problem is marked absent_as_null, whereas the optional checkout members
// inside a purchase are marked left_out_when_absent.
constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("Snapshot", json::lenient, json::member("playerId", &Snapshot::player_id),
                                json::member("gameId", &Snapshot::game_id),
                                json::member("purchase", &Snapshot::purchase, json::absent_as_null),
                                json::member("pending", &Snapshot::pending),
                                json::member("owned", &Snapshot::owned),
                                json::member("problem", &Snapshot::problem, json::absent_as_null));
}

}  // namespace orlume::auth::game_sales
