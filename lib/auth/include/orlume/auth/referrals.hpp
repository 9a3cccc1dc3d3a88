#pragma once
// Referrals: the player's invite link, the invitation e-mails still allowed today, the friends who
// joined against a goal and the reward stamp. The page reads or invites; the daemon answers with the
// whole state, or a Problem. The application counts and limits nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "orlume/core/json/describe.hpp"

namespace orlume::auth::referrals {

struct Read {};
struct Invite {
  std::string email;  // sent as typed; the daemon judges it
};

using Action = std::variant<Read, Invite>;

constexpr auto describe(json::tag<Invite>) {
  return json::record<Invite>("auth::referrals::Invite", json::strict, json::member("email", &Invite::email));
}
constexpr auto describe(json::tag<Action>) {
  return json::internally_tagged<Action>("auth::referrals::Action", "kind", json::Options{},
                                         json::kind<Read>("read"), json::kind<Invite>("invite"));
}

enum class StampState : std::uint8_t { locked, pending, earned };

constexpr auto describe(json::tag<StampState>) {
  using enum StampState;
  return json::enumeration<StampState>("auth::referrals::StampState", json::lenient,
                                       json::named(locked, "locked"), json::named(pending, "pending"),
                                       json::named(earned, "earned"));
}

struct Stamp {
  StampState state = StampState::locked;
  std::optional<std::string> item_id{};  // the passport item's definitionId
};

constexpr auto describe(json::tag<Stamp>) {
  return json::record<Stamp>("auth::referrals::Stamp", json::lenient, json::member("state", &Stamp::state),
                             json::member("itemId", &Stamp::item_id, json::absent_as_null));
}

struct Invitation {
  std::string email;
  bool already_invited = false;  // no new e-mail was sent
};

constexpr auto describe(json::tag<Invitation>) {
  return json::record<Invitation>("auth::referrals::Invitation", json::lenient,
                                  json::member("email", &Invitation::email),
                                  json::member("alreadyInvited", &Invitation::already_invited));
}

struct Snapshot {
  std::string player_id;
  std::optional<std::string> handle{};  // none until the player sets up a profile
  std::optional<std::string> invite_url{};
  std::uint64_t referred_count = 0;
  std::uint64_t goal = 0;
  std::uint64_t invitations_remaining_today = 0;
  std::optional<std::string> referrer_handle{};
  Stamp stamp;
  std::optional<Invitation> invitation{};  // the outcome of the invite just made
};

constexpr auto describe(json::tag<Snapshot>) {
  return json::record<Snapshot>(
      "auth::referrals::Snapshot", json::lenient, json::member("playerId", &Snapshot::player_id),
      json::member("handle", &Snapshot::handle, json::absent_as_null),
      json::member("inviteUrl", &Snapshot::invite_url, json::absent_as_null),
      json::member("referredCount", &Snapshot::referred_count), json::member("goal", &Snapshot::goal),
      json::member("invitationsRemainingToday", &Snapshot::invitations_remaining_today),
      json::member("referrerHandle", &Snapshot::referrer_handle, json::absent_as_null),
      json::member("stamp", &Snapshot::stamp),
      json::member("invitation", &Snapshot::invitation, json::absent_as_null));
}

enum class Problem : std::uint8_t {
  sign_in_required,
  unavailable,
  invalid_response,
  invalid_request,
  invalid_email,
  social_age_restricted,
  profile_setup_required,
  invitation_limit,
  rate_limited,
  forbidden
};

constexpr auto describe(json::tag<Problem>) {
  using enum Problem;
  return json::enumeration<Problem>(
      "auth::referrals::Problem", json::lenient, json::named(sign_in_required, "sign_in_required"),
      json::named(unavailable, "unavailable"), json::named(invalid_response, "invalid_response"),
      json::named(invalid_request, "invalid_request"), json::named(invalid_email, "invalid_email"),
      json::named(social_age_restricted, "social_age_restricted"),
      json::named(profile_setup_required, "profile_setup_required"),
      json::named(invitation_limit, "invitation_limit"), json::named(rate_limited, "rate_limited"),
      json::named(forbidden, "forbidden"));
}

}  // namespace orlume::auth::referrals
