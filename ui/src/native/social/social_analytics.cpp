/*
 * Names the analytics event for a social action and records it. Actions without an event stop at
 * event_of, before the analytics state is touched. The caller decides when the action counts as
 * done, because nothing here looks at its outcome.
 */
#include <variant>

#include "orlume/analytics/analytics.hpp"
#include "orlume/native/social/commands.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"

namespace orlume::native::social {

namespace {

namespace action = orlume::auth::social::action;

struct SocialEvent {
  // Both views point at string literals, so they stay valid after event_of returns.
  std::string_view name;
  // Tells apart two actions that share one name: party_joined carries "invite" or "friend".
  // Without a value the property is left out.
  std::optional<std::string_view> source;
};

std::optional<SocialEvent> event_of(const orlume::auth::social::Action& asked) {
  if (const auto* answer = std::get_if<action::AnswerFriendRequest>(&asked)) {
    // Any answer other than accept is a known action but yields no event.
    if (answer->answer != orlume::auth::social::friends::Answer::accept) return std::nullopt;
    return SocialEvent{"friend_request_accepted", std::nullopt};
  }
  if (std::holds_alternative<action::CreateParty>(asked)) return SocialEvent{"party_created", std::nullopt};
  if (std::holds_alternative<action::InviteToParty>(asked))
    return SocialEvent{"party_invite_sent", std::nullopt};
  if (std::holds_alternative<action::AcceptPartyInvitation>(asked))
    return SocialEvent{"party_joined", "invite"};
  if (std::holds_alternative<action::JoinFriendParty>(asked)) return SocialEvent{"party_joined", "friend"};
  return std::nullopt;
}

}  // namespace

void record_social_event(const platform::App& app, const orlume::auth::social::Action& asked) {
  const auto event = event_of(asked);
  if (!event) return;
  analytics::with(app, [&](orlume::analytics::Analytics& state) {
    orlume::analytics::Properties properties;
    if (event->source)
      properties.insert_or_assign("source", json::Value::string(std::string(*event->source)));
    // Whether the catalogue, consent or the caps let it through does not change the answer.
    (void)state.record(event->name, std::move(properties));
  });
}

}  // namespace orlume::native::social
