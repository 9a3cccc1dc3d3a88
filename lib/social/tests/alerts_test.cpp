// The inbox alert set: which notices of a first inbox page become desktop alerts, and with what text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/social/inbox.hpp"

namespace orlume::auth::social::inbox {
namespace {

// The player's id is built before id is moved into the notice, so "1" gives "p-1". No name means
// no player at all.
Notice message_from(std::string id, std::optional<std::string> name, bool read = false) {
  std::optional<friends::Player> player;
  if (name) player = friends::Player{"p-" + id, *name, std::nullopt};
  return Notice{std::move(id), subject::DirectMessage{"p"}, "t", read, std::move(player), std::nullopt};
}

// Copies id into the invitation's own id before the move: "5" gives "inv-5", which the alert must
// carry. No title leaves out the whole game.
Notice invitation(std::string id, std::optional<std::string> title) {
  std::optional<parties::InvitedGame> game;
  if (title) game = parties::InvitedGame{"g", *title};
  std::string invitation_id = "inv-" + id;
  return Notice{std::move(id), subject::PartyInvite{"p", std::move(invitation_id)}, "t",
                false,         friends::Player{"p", "Jun", std::nullopt},           std::move(game)};
}

// Unread, so its silence in the test comes from its kind.
Notice friend_request(std::string id) {
  return Notice{std::move(id), subject::FriendRequest{"p"}, "t", false, std::nullopt, std::nullopt};
}

// One Alerts object runs through the three calls, each relying on what the earlier ones recorded.
TEST(InboxAlerts, APlayersFirstPageIsABaselineAndLaterNewUnreadMessagesAndInvitationsAreAlerted) {
  Alerts alerts;
  EXPECT_TRUE(alerts.arrived("me", {message_from("1", "Mira")}, false).empty())
      << "the first page is a baseline";

  // Follows the page's order with 1, 4 and 7 left out.
  const std::vector<Alert> expected = {
      {"2", "Mira sent you a message", std::nullopt},
      {"3", "A player sent you a message", std::nullopt},
      {"5", "Jun invited you to play Orbit Drift", "inv-5"},
      {"6", "Jun invited you to their party", "inv-6"},
  };
  EXPECT_EQ(
      alerts.arrived("me",
                     {message_from("1", "Mira"), message_from("2", "Mira"), message_from("3", std::nullopt),
                      message_from("4", "Sol", true), invitation("5", "Orbit Drift"),
                      invitation("6", std::nullopt), friend_request("7")},
                     false),
      expected)
      << "seen, read and other kinds give none";
  EXPECT_TRUE(alerts.arrived("me", {message_from("2", "Mira")}, false).empty()) << "a notice is alerted once";
}

// The empty first page uses up the baseline, so the next silence is due to the quiet flag, the
// third argument.
TEST(InboxAlerts, QuietPagesAndAnotherPlayerRecordWithoutAlerting) {
  Alerts alerts;
  (void)alerts.arrived("me", {}, false);
  EXPECT_TRUE(alerts.arrived("me", {message_from("1", "Mira")}, true).empty()) << "quiet";
  EXPECT_TRUE(alerts.arrived("me", {message_from("1", "Mira")}, false).empty()) << "recorded while quiet";

  // Notice 2 is new, so its silence comes from the change of player.
  EXPECT_TRUE(alerts.arrived("other", {message_from("2", "Mira")}, false).empty())
      << "another player: baseline";
  EXPECT_EQ(alerts.arrived("other", {message_from("3", "Mira")}, false).size(), 1u);

  // Without this, notice 4 would alert for the same player just as 3 did.
  alerts.reset();
  EXPECT_TRUE(alerts.arrived("other", {message_from("4", "Mira")}, false).empty())
      << "after a sign-out: baseline";
}

}  // namespace
}  // namespace orlume::auth::social::inbox
