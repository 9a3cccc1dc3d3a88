/*
 * Carries a prompt to the application and the answer back. A Snapshot holds a revision and at most
 * one Prompt; the answer is an Action, one of four kinds that each name the prompt by its id. The
 * describe overloads give the JSON form of both directions: what comes in is marked lenient, the
 * actions strict. The prompt shares its state enum with the store checkout but has its own,
 * shorter line type.
 */
#pragma once
// In-game purchases: the prompt a running game raises for the player (bought with sparks), the
// daemon's prompt state, the player's answer to it and the family's problem codes. The application
// decides only from the revision, the prompt's id, player and game process; the rest passes through.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlume/commerce/checkout_quote.hpp"
#include "orlume/core/json/describe.hpp"

namespace orlume::auth::game_checkout {

// Held in an optional in Prompt, so having no problem is nullopt and needs no enumerator of its
// own.
enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_request,
  storage_unavailable,
  forbidden,
  expired,
  changed,
  rate_limited,
  busy,
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_request, "invalid_request"),
      json::named(storage_unavailable, "storage_unavailable"), json::named(forbidden, "forbidden"),
      json::named(expired, "expired"), json::named(changed, "changed"),
      json::named(rate_limited, "rate_limited"), json::named(busy, "busy"));
}

// Has the amounts and name of a quoted checkout line but not its offer and item ids.
struct Line {
  std::string name;
  std::uint64_t quantity = 0;
  std::uint64_t unit_sparks = 0;
  std::uint64_t line_sparks = 0;
};

constexpr auto describe(json::tag<Line>) {
  return json::record<Line>(
      "Line", json::lenient, json::member("name", &Line::name), json::member("quantity", &Line::quantity),
      json::member("unitSparks", &Line::unit_sparks), json::member("lineSparks", &Line::line_sparks));
}

struct Prompt {
  std::string id;
  std::string player_id;
  std::string game_id;
  std::string game_name;
  // None and 0 alike: no process to present over.
  std::optional<std::uint32_t> game_pid{};
  std::string request_id;
  std::uint64_t version = 0;
  // The description of this enum lives in the checkout namespace and is found there through its
  // type, so it needs no overload here.
  checkout::CheckoutState state{};
  std::string expires_at;
  std::vector<Line> lines;
  std::uint64_t total_sparks = 0;
  // Unlike game_pid, nullopt and 0 differ here: no balance given against a balance of zero.
  std::optional<std::uint64_t> balance{};
  std::optional<std::string> error_code{};
  bool decided = false;
  std::optional<Problem> problem{};
};

// The four optional members are marked absent_as_null, including errorCode, which the checkout
// quote leaves out instead.
constexpr auto describe(json::tag<Prompt>) {
  return json::record<Prompt>(
      "Prompt", json::lenient, json::member("id", &Prompt::id), json::member("playerId", &Prompt::player_id),
      json::member("gameId", &Prompt::game_id), json::member("gameName", &Prompt::game_name),
      json::member("gamePid", &Prompt::game_pid, json::absent_as_null),
      json::member("requestId", &Prompt::request_id), json::member("version", &Prompt::version),
      json::member("state", &Prompt::state), json::member("expiresAt", &Prompt::expires_at),
      json::member("lines", &Prompt::lines), json::member("totalSparks", &Prompt::total_sparks),
      json::member("balance", &Prompt::balance, json::absent_as_null),
      json::member("errorCode", &Prompt::error_code, json::absent_as_null),
      json::member("decided", &Prompt::decided),
      json::member("problem", &Prompt::problem, json::absent_as_null));
}

struct Snapshot {
  std::uint64_t revision = 0;
  // Empty when there is no prompt to show; the revision is still present then.
  std::optional<Prompt> prompt{};
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>("Snapshot", json::lenient, json::member("revision", &Snapshot::revision),
                                json::member("prompt", &Snapshot::prompt, json::absent_as_null));
}

// The only action with a version beside the prompt id, so an approval states which version of the
// prompt it is for.
struct Confirm {
  std::string prompt_id;
  std::uint64_t version = 0;
};
// Cancel, Check and Dismiss have the same field but must stay separate types, as the type alone
// decides which kind is written.
struct Cancel {
  std::string prompt_id;
};
struct Check {
  std::string prompt_id;
};
struct Dismiss {
  std::string prompt_id;
};

constexpr auto describe(json::tag<Confirm>) {
  return json::record<Confirm>("Confirm", json::strict, json::member("promptId", &Confirm::prompt_id),
                               json::member("version", &Confirm::version));
}
constexpr auto describe(json::tag<Cancel>) {
  return json::record<Cancel>("Cancel", json::strict, json::member("promptId", &Cancel::prompt_id));
}
constexpr auto describe(json::tag<Check>) {
  return json::record<Check>("Check", json::strict, json::member("promptId", &Check::prompt_id));
}
constexpr auto describe(json::tag<Dismiss>) {
  return json::record<Dismiss>("Dismiss", json::strict, json::member("promptId", &Dismiss::prompt_id));
}

using Action = std::variant<Confirm, Cancel, Check, Dismiss>;

// The kind sits beside the action's own members: Confirm{"p1", 3} corresponds to
// {"kind":"confirm","promptId":"p1","version":3}.
constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("Action", "kind", json::strict, json::kind<Confirm>("confirm"),
                                         json::kind<Cancel>("cancel"), json::kind<Check>("check"),
                                         json::kind<Dismiss>("dismiss"));
}

// The prompt an action names.
[[nodiscard]] inline const std::string& prompt_id(const Action& action) {
  // The explicit return type is needed: without it the lambda would return a copy and the function
  // a dangling reference. The result points into the action, so it must not outlive it. A new
  // alternative without a prompt_id member fails to compile here.
  return std::visit([](const auto& kind) -> const std::string& { return kind.prompt_id; }, action);
}

}  // namespace orlume::auth::game_checkout
