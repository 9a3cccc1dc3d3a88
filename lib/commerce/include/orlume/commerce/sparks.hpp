#pragma once
// The player's sparks wallet: what the page asks of it, the wallet state the daemon answers
// (balance, packs on sale, the pack being bought and its order), and the wallet's problem codes.
// The application keeps no wallet state of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orlume/commerce/sparks_shop.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth::sparks {

struct Read {};
struct Buy {
  std::string pack_id;
};
struct Resume {};
struct Cancel {};
struct Finish {};

constexpr auto describe(json::tag<Buy>) {
  return json::record<Buy>("Buy", json::strict, json::member("packId", &Buy::pack_id));
}

// The kinds without members ignore any other member; "buy" allows only packId.
using Action = std::variant<Read, Buy, Resume, Cancel, Finish>;

constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("Action", "kind", json::Options{}, json::kind<Read>("read"),
                                         json::kind<Buy>("buy"), json::kind<Resume>("resume"),
                                         json::kind<Cancel>("cancel"), json::kind<Finish>("finish"));
}

enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  forbidden,
  busy,
  storage_unavailable,
  purchase_pending,
  purchase_removed,
  refused,
  not_found,
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(forbidden, "forbidden"),
      json::named(busy, "busy"), json::named(storage_unavailable, "storage_unavailable"),
      json::named(purchase_pending, "purchase_pending"), json::named(purchase_removed, "purchase_removed"),
      json::named(refused, "refused"), json::named(not_found, "not_found"));
}

struct Snapshot {
  std::string player_id;
  std::optional<sparks_shop::Balance> balance{};
  std::optional<sparks_shop::Catalog> catalog{};
  // The pack of the purchase under way.
  std::optional<sparks_shop::Pack> pending{};
  std::optional<sparks_shop::Checkout> checkout{};
  std::optional<Problem> problem{};
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("Snapshot", json::lenient, json::member("playerId", &Snapshot::player_id),
                                json::member("balance", &Snapshot::balance, json::absent_as_null),
                                json::member("catalog", &Snapshot::catalog, json::absent_as_null),
                                json::member("pending", &Snapshot::pending, json::absent_as_null),
                                json::member("checkout", &Snapshot::checkout, json::absent_as_null),
                                json::member("problem", &Snapshot::problem, json::absent_as_null));
}

}  // namespace orlume::auth::sparks
