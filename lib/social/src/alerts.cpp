/*
 * Turns a list of notices into the alerts to show, at most one for each notice id. Alerts keeps
 * the current player and the ids already seen; the first list for a player only fills that memory,
 * so old notices do not all pop up at sign-in.
 */
#include <variant>

#include "orlume/social/inbox.hpp"

namespace orlume::auth::social::inbox {

namespace {

std::string name_of(const Notice& notice) {
  return notice.player ? notice.player->display_name : std::string("A player");
}

// The alert a new, unread notice gives: direct messages and party invitations only.
std::optional<Alert> alert_for(const Notice& notice) {
  if (const auto* message = std::get_if<subject::DirectMessage>(&notice.subject)) {
    (void)message;
    return Alert{notice.id, name_of(notice) + " sent you a message", std::nullopt};
  }
  if (const auto* invite = std::get_if<subject::PartyInvite>(&notice.subject)) {
    // Needs both a game and its title; a game without a title falls back to the party wording.
    const bool titled = notice.game && notice.game->title;
    std::string text = titled ? name_of(notice) + " invited you to play " + *notice.game->title
                              : name_of(notice) + " invited you to their party";
    return Alert{notice.id, std::move(text), invite->invitation_id};
  }
  return std::nullopt;
}

}  // namespace

std::vector<Alert> Alerts::arrived(std::string_view player_id, const std::vector<Notice>& notices,
                                   bool quiet) {
  std::vector<Alert> alerts;
  // Also true after reset(), when no player is held.
  const bool baseline = player_ != player_id;
  if (baseline) {
    player_ = std::string(player_id);
    seen_.clear();
  }
  for (const Notice& notice : notices) {
    // Recorded before the skip test, so a notice that arrives while quiet or already read does not
    // alert on a later call.
    const bool new_notice = seen_.insert(notice.id).second;
    if (baseline || quiet || !new_notice || notice.read) continue;
    if (auto alert = alert_for(notice)) alerts.push_back(std::move(*alert));
  }
  return alerts;
}

void Alerts::reset() {
  player_.reset();
  seen_.clear();
}

}  // namespace orlume::auth::social::inbox
