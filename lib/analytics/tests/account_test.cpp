/*
 * Drives the account, onboarding and update hooks on a freshly opened state and checks the queued
 * events and the remembered identity. The order of calls is the subject of the sign-in tests: the
 * status seen before signed_in decides whether a completed sign-in is reported, and the onboarding
 * answer follows it.
 */
#include <gtest/gtest.h>

#include "support.hpp"

namespace orlume::analytics {
namespace {

using testing::names;
using testing::open_state;

using NamesAndMethods = std::vector<std::pair<std::string, std::string>>;

// Each queued event's name with its sign-in method, "<none>" when it carries none.
NamesAndMethods names_and_methods(const Analytics& state) {
  NamesAndMethods out;
  for (const auto& event : state.queue) {
    // find() gives a null pointer when the property is absent, which must be told apart from a
    // property that is present.
    const json::Value* method = event.properties.find("method");
    out.emplace_back(event.event, method != nullptr && method->is_string() ? method->as_string() : "<none>");
  }
  return out;
}

// The account goes from restoring straight to signed_in, so app_opened is the only event expected.
TEST(AccountHook, ARestoredSignInProducesNoSignInCompleted) {
  Analytics state = open_state();
  state.account(AccountStatus::restoring, std::nullopt);
  state.account(AccountStatus::signed_in, "user_1");
  state.onboarding("user_1", AgeBand::adult);
  EXPECT_EQ(names(state), std::vector<std::string>{"app_opened"});
}

TEST(AccountHook, ASignInAfterSignedOutCarriesTheRememberedMethod) {
  Analytics state = open_state();
  state.account(AccountStatus::signed_out, std::nullopt);
  state.remember_sign_in("apple", false);
  state.account(AccountStatus::signing_in, std::nullopt);
  state.account(AccountStatus::signed_in, "user_1");
  state.onboarding("user_1", AgeBand::adult);
  EXPECT_EQ(names_and_methods(state),
            (NamesAndMethods{{"app_opened", "<none>"}, {"sign_in_completed", "apple"}}));
  // The method is used up by the completed sign-in, so it cannot attach to a later one.
  EXPECT_FALSE(state.sign_in_method.has_value());
}

// Same path as the test above but without remember_sign_in, so the event is still expected, only
// without a method.
TEST(AccountHook, ASignInTheApplicationDidNotStartHasNoMethod) {
  Analytics state = open_state();
  state.account(AccountStatus::signed_out, std::nullopt);
  state.account(AccountStatus::signed_in, "user_1");
  state.onboarding("user_1", AgeBand::adult);
  EXPECT_EQ(names_and_methods(state),
            (NamesAndMethods{{"app_opened", "<none>"}, {"sign_in_completed", "<none>"}}));
}

TEST(AccountHook, RateLimitedChangesNothing) {
  Analytics state = open_state();
  state.account(AccountStatus::signed_out, std::nullopt);
  // An id is passed along on purpose: neither it nor the status may replace what was stored.
  state.account(AccountStatus::rate_limited, "user_1");
  EXPECT_EQ(state.status, AccountStatus::signed_out);
  EXPECT_FALSE(state.account_id.has_value());
}

TEST(AccountHook, SigningOutForgetsTheAccountAndItsId) {
  Analytics state = open_state();
  testing::sign_in_adult(state);
  // Read before signing out, since the check below is relative: forgetting must raise the
  // generation by exactly one.
  const auto generation = state.generation;
  state.account(AccountStatus::signed_out, std::nullopt);
  EXPECT_TRUE(state.queue.empty());
  EXPECT_TRUE(state.saved.installation.empty());
  EXPECT_FALSE(state.account_id.has_value());
  EXPECT_EQ(state.generation, generation + 1);
  EXPECT_EQ(state.preference(), (Preference{false, false}));
}

TEST(OnboardingHook, ABandThatIsNoLongerAdultForgets) {
  Analytics state = open_state();
  testing::sign_in_adult(state);
  // An answer for a different account must be ignored, so the one queued event survives; the same
  // answer for user_1 then empties the queue.
  state.onboarding("someone_else", AgeBand::child);
  EXPECT_EQ(state.queue.size(), 1u);
  state.onboarding("user_1", AgeBand::child);
  EXPECT_TRUE(state.queue.empty());
  EXPECT_FALSE(state.eligible());
}

// The adult sign-in comes first, and app_opened is expected ahead of the update event because the
// queue keeps the order of recording.
TEST(UpdateReadyHook, RecordsAppUpdateReady) {
  Analytics state = open_state();
  testing::sign_in_adult(state);
  state.update_ready();
  EXPECT_EQ(names(state), (std::vector<std::string>{"app_opened", "app_update_ready"}));
}

}  // namespace
}  // namespace orlume::analytics
