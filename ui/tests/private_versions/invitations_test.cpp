// The pending-invitation slot on a clock the test moves: request ids, the 30-minute lifetime and
// what replacing or closing an invitation leaves behind.

#include "orlume/native/private_versions/invitations.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace orlume::native::private_versions {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kToken = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8";

records::Invitation invitation() {
  auto made = records::Invitation::from_token(kToken);
  // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
  // value. The second token gives the function something to return after the failure is recorded.
  EXPECT_TRUE(made.has_value());
  return made ? std::move(*made)
              : *records::Invitation::from_token("-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_s");
}

// The clock is shared by pointer: the slot's function holds a copy of the pointer, so moving *now
// in a test moves the slot's time as well. It starts an hour after zero, which leaves room to step
// back.
struct SlotOnFakeClock : ::testing::Test {
  std::shared_ptr<Clock::time_point> now = std::make_shared<Clock::time_point>(Clock::time_point{} + 1h);
  Invitations slot{[now = now] { return *now; }};

  // Asks through with, which runs the step when the id matches and the invitation is still alive,
  // and otherwise returns nullopt. This is no pure query: looking at an expired invitation
  // releases it.
  bool usable(std::uint64_t request_id) {
    return slot.with(request_id, [](Opened&) { return true; }).has_value();
  }
};

TEST_F(SlotOnFakeClock, GivesRequestIdsFromOneAndKeepsOnlyTheNewest) {
  EXPECT_EQ(slot.open(invitation()), 1U);
  EXPECT_TRUE(usable(1));
  EXPECT_EQ(slot.open(invitation()), 2U);
  EXPECT_FALSE(usable(1)) << "replaced";
  EXPECT_TRUE(usable(2));
  slot.close(1);
  EXPECT_TRUE(usable(2)) << "a close with another id changes nothing";
  slot.close(2);
  EXPECT_FALSE(usable(2));
  EXPECT_EQ(slot.open(invitation()), 3U) << "ids are never given twice";
}

TEST_F(SlotOnFakeClock, AnInvitationLastsThirtyMinutesOnTheMonotonicClock) {
  // The limit itself is already too late: 1,799.999 s still works and 1,800 s does not. Each row
  // opens a new invitation and then puts the clock back, so the offsets don't add up.
  struct Case {
    Clock::duration after;
    bool usable;
    const char* why;
  } cases[] = {
      {0s, true, "at once"},
      {1799s, true, "at 1,799 s"},
      {1799s + 999ms, true, "just short of 1,800 s in whole seconds"},
      {1800s, false, "at 1,800 s"},
      {-5s, true, "a clock reading before the opening counts as no time"},
  };
  for (const Case& c : cases) {
    const auto opened_at = *now;
    const std::uint64_t id = slot.open(invitation());
    *now = opened_at + c.after;
    EXPECT_EQ(usable(id), c.usable) << c.why;
    *now = opened_at;
  }
}

TEST_F(SlotOnFakeClock, AnExpiredInvitationIsReleasedWhateverIdIsAskedFor) {
  const std::uint64_t id = slot.open(invitation());
  *now += 1800s;
  // The id is wrong on purpose. Expiry is checked whatever id is asked for, so this lookup empties
  // the slot.
  EXPECT_FALSE(usable(id + 7));
  *now -= 1800s;
  // With the clock back at the opening time the right id would work if the invitation were still
  // held.
  EXPECT_FALSE(usable(id)) << "released by the earlier lookup";
}

TEST_F(SlotOnFakeClock, AStepChangesThePendingInvitation) {
  const std::uint64_t id = slot.open(invitation());
  // Copies the token into a string, because the view points into the pending invitation and
  // shouldn't be used once the step is over.
  auto token = slot.with(id, [](Opened& opened) { return std::string(opened.invitation.token().view()); });
  ASSERT_TRUE(token.has_value());
  EXPECT_EQ(*token, kToken);
  // The step gets the pending invitation by reference, so what it stores is there for the next
  // lookup.
  EXPECT_TRUE(slot.with(id, [](Opened& opened) {
    opened.redeemed = records::Snapshot{.player_id = "player-demo", .version = {}};
    return true;
  }));
  auto redeemed = slot.with(id, [](Opened& opened) { return opened.redeemed; });
  // Two levels: the outer optional says that the invitation was found, the inner one that it has
  // been redeemed.
  ASSERT_TRUE(redeemed && *redeemed);
  EXPECT_EQ((*redeemed)->player_id, "player-demo");
}

}  // namespace
}  // namespace orlume::native::private_versions
