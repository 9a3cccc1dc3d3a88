// Referrals, per player: an invite link on the player's handle, a daily allowance of invitation
// e-mails, and friends who join a moment after they are invited. When the goal is reached the stamp
// is on its way, and a moment later it is earned and in the player's passport. The demo data holds
// the demo player's state, a few friends short of the goal. An address "problem+CODE@..." is refused
// with the referral problem CODE, so every code is reachable from the page.

#include <chrono>
#include <map>
#include <set>
#include <string>

#include "../replies.hpp"
#include "account.hpp"
#include "domains.hpp"
#include "orlume/auth/referrals.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/protocol/limits.hpp"
#include "passport_book.hpp"

namespace orlume::stand_in::domains {
namespace {

namespace referrals = auth::referrals;
using namespace std::chrono_literals;

constexpr std::string_view STAMP_ID = "stamp-referral";
constexpr auto FRIEND_JOINS_AFTER = 600ms;
constexpr auto STAMP_ARRIVES_AFTER = 1500ms;

struct PlayerReferrals {
  referrals::Snapshot state;
  std::set<std::string> invited;
};
// Every player's referrals, kept by the world.
using Book = std::map<std::string, PlayerReferrals>;

protocol::Response referrals_rejected(referrals::Problem problem) {
  return protocol::response::ReferralsRejected{protocol::VERSION, problem};
}
protocol::Response referrals_sign_in_required() {
  return referrals_rejected(referrals::Problem::sign_in_required);
}

// The player's referrals: the demo data's when they are theirs, else a new player's.
PlayerReferrals& referrals_of(Visit& visit, const auth::Player& player) {
  Book& book = visit.world().model<Book>();
  if (auto found = book.find(player.user_id); found != book.end()) return found->second;
  const auto* seed =
      visit.state() != nullptr ? std::get_if<protocol::response::Referrals>(visit.state()) : nullptr;
  referrals::Snapshot state{
      .player_id = player.user_id,
      .goal = 10,
      .invitations_remaining_today = 5,
      .stamp = {.state = referrals::StampState::locked, .item_id = std::string(STAMP_ID)}};
  if (seed != nullptr && seed->referrals.player_id == player.user_id) {
    state = seed->referrals;
  } else if (!player.handle.empty()) {
    state.handle = player.handle;
    state.invite_url = "https://orlume.games/join/" + player.handle;
  }
  return book.emplace(player.user_id, PlayerReferrals{std::move(state), {}}).first->second;
}

// The problem an address "problem+CODE@..." asks for.
std::optional<referrals::Problem> asked_referral_problem(std::string_view email) {
  constexpr std::string_view PREFIX = "problem+";
  if (!email.starts_with(PREFIX) || email.find('@') == std::string_view::npos) return std::nullopt;
  const std::string_view code = email.substr(PREFIX.size(), email.find('@') - PREFIX.size());
  auto problem = json::read<referrals::Problem>(json::Value::string(std::string(code)));
  return problem ? std::optional(*problem) : std::nullopt;
}

bool is_invitable_address(std::string_view email) {
  const auto at = email.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < email.size() &&
         email.find(' ') == std::string_view::npos;
}

void stamp_arrives(Visit& visit, const std::string& player) {
  Book& book = visit.world().model<Book>();
  if (!book.contains(player)) return;
  referrals::Stamp& stamp = book[player].state.stamp;
  if (stamp.state != referrals::StampState::pending) return;
  stamp.state = referrals::StampState::earned;
  grant_stamp(visit.world(), player,
              {.owned_item_id = "owned-referral-" + player,
               .definition_id = std::string(STAMP_ID),
               .name = "Referral stamp",
               .obtained_at = "2026-12-16T12:00:00Z",
               .artwork = auth::passport::Artwork{"https://cdn.orlume.games/passport/referral/icon",
                                                  "sha256-referral"},
               .removed = false});
}

void friend_joins(Visit& visit, const std::string& player) {
  Book& book = visit.world().model<Book>();
  if (!book.contains(player)) return;
  referrals::Snapshot& state = book[player].state;
  ++state.referred_count;
  if (state.referred_count < state.goal || state.stamp.state != referrals::StampState::locked) return;
  state.stamp.state = referrals::StampState::pending;
  visit.later(STAMP_ARRIVES_AFTER, [player](Visit& later) { stamp_arrives(later, player); });
}

std::optional<referrals::Problem> invite(Visit& visit, PlayerReferrals& mine, const std::string& email) {
  using P = referrals::Problem;
  if (auto problem = asked_referral_problem(email)) return problem;
  if (!mine.state.handle) return P::profile_setup_required;
  if (!is_invitable_address(email)) return P::invalid_email;
  if (mine.invited.contains(email)) {
    mine.state.invitation = referrals::Invitation{email, true};
    return std::nullopt;
  }
  if (mine.state.invitations_remaining_today == 0) return P::invitation_limit;
  --mine.state.invitations_remaining_today;
  mine.invited.insert(email);
  mine.state.invitation = referrals::Invitation{email, false};
  visit.later(FRIEND_JOINS_AFTER,
              [player = mine.state.player_id](Visit& later) { friend_joins(later, player); });
  return std::nullopt;
}

Reply act_on_referrals(const protocol::command::Referrals& asked, Visit& visit) {
  const std::optional<auth::Player> player = signed_in_account_player(visit.world());
  if (!player) return answer(referrals_sign_in_required());
  if (visit.state() == nullptr) return answer(referrals_rejected(referrals::Problem::unavailable));
  PlayerReferrals& mine = referrals_of(visit, *player);
  mine.state.invitation.reset();
  if (const auto* inviting = std::get_if<referrals::Invite>(&asked.action)) {
    if (auto problem = invite(visit, mine, inviting->email)) return answer(referrals_rejected(*problem));
  }
  return answer(protocol::response::Referrals{protocol::VERSION, mine.state});
}

}  // namespace

std::span<const Row> referrals_rows() {
  static constexpr Row ROWS[] = {
      row<protocol::Command::Referrals, &act_on_referrals>(REFERRALS_DATA, &referrals_sign_in_required),
  };
  return ROWS;
}

}  // namespace orlume::stand_in::domains
