// Social: the social watch and every social request, over the demo player's social world
// (social_world.hpp). Each change is pushed on the social watches as a new state; the friends
// answer messages and invitations a moment later, and the demo's scripted moments (a message, a
// party invitation, a microphone prompt, a navigation prompt, a party sheet over a game) play once
// the first watch opens.

#include <chrono>

#include "../replies.hpp"
#include "account.hpp"
#include "domains.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/limits.hpp"
#include "social_world.hpp"

namespace orlume::stand_in::domains {
namespace {

using namespace std::chrono_literals;

struct SocialDomain {
  SocialWorld world;
  std::string published;  // the last state pushed, without its revision
  bool moments_started = false;
};

protocol::Response state_of(const SocialWorld& world) {
  return protocol::response::Social{protocol::VERSION, world.snapshot()};
}

// The state as text without its revision: what tells whether anything changed.
std::string unnumbered(const SocialWorld& world) {
  auto state = world.snapshot();
  state.revision = 0;
  return json::write(state).value_or(std::string());
}

// The world, seeded from the demo data's state on first use.
SocialDomain* domain_of(Visit& visit) {
  auto& held = visit.world().model<std::optional<SocialDomain>>();
  if (!held) {
    const auto* seed =
        visit.state() != nullptr ? std::get_if<protocol::response::Social>(visit.state()) : nullptr;
    if (seed == nullptr) return nullptr;
    auth::social::friends::Player me{seed->social.player_id.value_or(""), "Demo Player", "demo"};
    if (auto account = signed_in_account_player(visit.world()); account && account->user_id == me.id) {
      me.display_name = account->name;
      me.handle = account->handle;
    }
    held = SocialDomain{SocialWorld(seed->social, std::move(me)), {}, false};
    // From now on the state is the world's own view of the seed.
    held->published = unnumbered(held->world);
    visit.change(state_of(held->world));
  }
  return &*held;
}

// Pushes the world's state when it differs from the last one pushed.
void publish(Visit& visit, SocialDomain& domain) {
  auto text = unnumbered(domain.world);
  if (text == domain.published) return;
  domain.published = std::move(text);
  domain.world.next_revision();
  visit.change(state_of(domain.world));
}

// Plays what other players do in answer, each a moment later, and what those answers ask for.
void play_follow_ups(Visit& visit, SocialDomain& domain) {
  for (auto& follow_up : domain.world.take_follow_ups()) {
    visit.later(follow_up.after, [act = std::move(follow_up.act)](Visit& later) {
      SocialDomain* domain = domain_of(later);
      if (domain == nullptr) return;
      act(domain->world);
      play_follow_ups(later, *domain);
      publish(later, *domain);
    });
  }
}

// The demo's scripted moments, from the first watch on, for the demo characters of the data.
void start_moments(Visit& visit, SocialDomain& domain) {
  if (domain.moments_started) return;
  domain.moments_started = true;
  const auto moment = [&visit](int seconds, void (*act)(SocialWorld&)) {
    visit.later(visit.moment(seconds), [act](Visit& later) {
      SocialDomain* domain = domain_of(later);
      if (domain == nullptr) return;
      act(domain->world);
      publish(later, *domain);
    });
  };
  moment(6, [](SocialWorld& world) {
    world.receive_message("player-mira", "Are you around for a round of Orbit Drift?");
  });
  moment(25, [](SocialWorld& world) {
    // Just to be together: joining it opens the party page (the seeded invitation names a game).
    world.receive_party_invitation("player-jun", std::nullopt);
  });
  moment(40, [](SocialWorld& world) {
    if (!world.knows_friend("player-mira")) return;
    world.ask_consent({.request_id = "consent-orbit-microphone",
                       .game_id = "game_orbit",
                       .game_name = "Orbit Drift",
                       .permissions = {},
                       .problem = std::nullopt,
                       .microphone = true});
  });
  moment(55, [](SocialWorld& world) {
    if (!world.knows_friend("player-mira")) return;
    world.navigate("navigate-mira-chat", link::Link{link::Link::Conversation{"player-mira"}});
  });
  moment(70, [](SocialWorld& world) {
    // Orbit Drift opens its party overlay: the sheet for inviting friends, over the game.
    world.present_party({.request_id = "present-orbit-party",
                         .game_id = "game_orbit",
                         .sheet = auth::social::presentation::PartySheet::invite_friends,
                         .player = std::nullopt});
  });
}

Reply follow_social(Visit& visit) {
  SocialDomain* domain = domain_of(visit);
  if (domain == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  start_moments(visit, *domain);
  return visit.follow(*visit.state());
}

protocol::Response social_rejected(auth::social::Problem problem) {
  return protocol::response::SocialRejected{protocol::VERSION, problem};
}

Reply act_on_social(const protocol::command::Social& social, Visit& visit) {
  SocialDomain* domain = domain_of(visit);
  if (domain == nullptr) return answer(rejected(protocol::Problem::invalid_request));
  auto outcome = domain->world.act(social.action);
  // A refusal may still have changed the world (a message marked undeliverable): that is pushed too.
  play_follow_ups(visit, *domain);
  publish(visit, *domain);
  if (!outcome) return answer(social_rejected(outcome.error()));
  return answer(protocol::response::SocialReply{protocol::VERSION, std::move(*outcome)});
}

protocol::Response social_sign_in_required() {
  return social_rejected(auth::social::Problem::sign_in_required);
}

}  // namespace

std::span<const Row> social_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::SocialWatch, &follow_social>(SOCIAL_DATA),
      row<protocol::Command::Social, &act_on_social>(SOCIAL_DATA, &social_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
