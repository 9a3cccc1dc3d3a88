/*
 * Describes both sides of a consent exchange as data. ConsentPresentation carries what the player
 * is shown, and the decision goes back in action::DecideConsent under the same request id. The
 * microphone setting is a separate record with its own revision, which action::SetGameMicrophone
 * can quote as the expected one.
 */
#pragma once
// A game's request for the player's consent (the microphone, or a list of permissions), the
// player's decision, and the per-game microphone setting.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlume/core/json/describe.hpp"
#include "orlume/social/friends.hpp"
#include "orlume/social/problem.hpp"

namespace orlume::auth::social::consent {

using friends::kRecord;

// The wording travels with the id, so a presentation can be shown without a separate table of
// texts.
struct PermissionCopy {
  std::string id;
  std::string title;
  std::string description;
};

constexpr auto describe(json::tag<PermissionCopy>) {
  return json::record<PermissionCopy>("PermissionCopy", kRecord, json::member("id", &PermissionCopy::id),
                                      json::member("title", &PermissionCopy::title),
                                      json::member("description", &PermissionCopy::description));
}

struct ConsentPresentation {
  // Ties the answer to this presentation, so it must be copied unchanged into DecideConsent.
  std::string request_id;
  std::string game_id;
  std::string game_name;
  std::vector<PermissionCopy> permissions{};
  std::optional<Problem> problem{};
  // Independent of the permissions list as far as the type goes; nothing here enforces that only
  // one of them is used.
  bool microphone = false;
};

constexpr auto describe(json::tag<ConsentPresentation>) {
  return json::record<ConsentPresentation>("ConsentPresentation", kRecord,
                                           json::member("requestId", &ConsentPresentation::request_id),
                                           json::member("gameId", &ConsentPresentation::game_id),
                                           json::member("gameName", &ConsentPresentation::game_name),
                                           json::member("permissions", &ConsentPresentation::permissions),
                                           json::member("problem", &ConsentPresentation::problem),
                                           json::member("microphone", &ConsentPresentation::microphone));
}

// dismiss is kept apart from decline, so code handling a decision must treat three outcomes and
// not a yes or no.
enum class ConsentDecision : std::uint8_t { allow, decline, dismiss };

constexpr auto describe(json::tag<ConsentDecision>) {
  using enum ConsentDecision;
  return json::enumeration<ConsentDecision>("ConsentDecision", json::single_key_form,
                                            json::named(allow, "allow"), json::named(decline, "decline"),
                                            json::named(dismiss, "dismiss"));
}

// `state` is free text: "missing", "granted", "denied" and "revoked" are in use.
struct GameMicrophone {
  std::string state;
  // Belongs to the state read with it, so keep the pair together.
  std::int64_t revision = 0;
};

constexpr auto describe(json::tag<GameMicrophone>) {
  return json::record<GameMicrophone>("GameMicrophone", kRecord,
                                      json::member("state", &GameMicrophone::state),
                                      json::member("revision", &GameMicrophone::revision));
}

}  // namespace orlume::auth::social::consent
