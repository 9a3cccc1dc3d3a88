/*
 * Checks the analytics state object without a network: what it accepts, how it stamps, caps,
 * samples and queues events, and what it keeps on disk. The tests drive it through account,
 * onboarding, record and capture, move a manual clock to reach the time limits, then read its
 * queue and counters directly or load the state file again. An event recorded without a signed-in
 * adult is refused, so many tests sign one in first. That also queues app_opened, so the counts
 * either include it or start from a cleared queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "orlume/analytics/analytics.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "support.hpp"

namespace orlume::analytics {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;
using testing::names;
using testing::open_state;
using testing::props;
using testing::sign_in_adult;

const Properties kScreenLibrary = props(R"({"$screen_name":"library"})");
const Properties kChat = props(R"({"kind":"direct"})");

// Members initialise from top to bottom and build on those above: the path comes from the
// directory, and the state opens that path with the clock. Destruction runs the other way, so the
// state is gone before its directory and clock.
class AnalyticsState : public ::testing::Test {
 protected:
  orlume::testing::TempDir dir;
  std::filesystem::path file = dir.path() / STATE_FILE_NAME;
  ManualClock clock;
  Analytics state = open_state(file, clock);
};

// Opening the state already writes the file, but the id in it stays empty until an event may be
// queued. The second load reads the disk again, which shows that the new id was saved and not just
// held in memory.
TEST_F(AnalyticsState, FirstStartWritesAFileWithoutAnIdUntilAnEligibleEventArrives) {
  EXPECT_EQ(load_saved(file).installation, "");
  sign_in_adult(state);
  ASSERT_EQ(names(state), (std::vector<std::string>{"app_opened"}));
  const std::string id = load_saved(file).installation;
  EXPECT_EQ(id.size(), 43u);
  EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
    // isalnum is undefined for negative values other than EOF, and char may be signed, hence the
    // cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  })) << id;
  EXPECT_EQ(state.queue.front().distinct_id, id);
}

// Each step adds one fact and still does not open the queue: no account, an account without an age
// band, then a teen.
TEST_F(AnalyticsState, DiscardsEventsRecordedBeforeTheAccountIsKnown) {
  EXPECT_EQ(state.record("$screen", kScreenLibrary), fail(Rejected{}));
  // A refused screen must not be remembered, or the same screen would count as a repeat once
  // events are accepted.
  EXPECT_FALSE(state.last_screen.has_value());
  state.account(AccountStatus::signed_in, "user_1");
  EXPECT_EQ(state.record("chat_opened", kChat), fail(Rejected{}));  // age band still unknown
  state.onboarding("user_1", AgeBand::teen);
  EXPECT_EQ(state.record("chat_opened", kChat), fail(Rejected{}));
  EXPECT_TRUE(state.queue.empty());
}

// Nobody is signed in, so a valid event would get the empty Rejected{}. Getting a message instead
// shows that the catalogue check runs before the eligibility check.
TEST_F(AnalyticsState, RefusesWithTheCatalogueMessageBeforeEligibility) {
  EXPECT_EQ(state.record("chat_opened", props(R"({"kind":"group"})")),
            fail(Rejected{"chat_opened.kind has an invalid value"}));
  EXPECT_EQ(state.capture("signed_out", {}), fail(Rejected{"signed_out is not a window event"}));
  EXPECT_EQ(state.capture("$pageview", {}), fail(Rejected{"$pageview is not a window event"}));
}

TEST_F(AnalyticsState, StampsEveryQueuedEvent) {
  sign_in_adult(state);
  // Unix second 1769850902 is 2026-01-31 09:15:02 UTC; the 125 ms added next become the .125 of
  // the timestamp.
  clock.set_unix(1769850902);
  clock.advance(125ms);
  ASSERT_TRUE(state.capture("$screen", kScreenLibrary).has_value());
  const Event& event = state.queue.back();
  EXPECT_EQ(event.event, "$screen");
  EXPECT_EQ(event.timestamp, "2026-01-31T09:15:02.125Z");
  // Comparing the written JSON also fixes the key order, ascending with the $ names first. The
  // caller gave only $screen_name; the state adds the rest, $screen included.
  EXPECT_EQ(
      *json::write(event.properties),
      R"({"$geoip_disable":true,"$lib":"orlume-desktop","$process_person_profile":false,"$screen":"library",)"
      R"("$screen_name":"library","app_language":"en","app_version":"1.0.14","environment":"production",)"
      R"("platform":"macos","product":"orlume_games","sample_rate":1,"signed_in":true})");
}

TEST_F(AnalyticsState, QueuesOneOfTwoEqualScreensInARow) {
  sign_in_adult(state);
  state.queue.clear();
  EXPECT_TRUE(state.record("$screen", kScreenLibrary).has_value());
  // The repeat reports success although nothing is queued, so the caller cannot tell the two
  // apart.
  EXPECT_TRUE(state.record("$screen", kScreenLibrary).has_value());
  EXPECT_EQ(state.queue.size(), 1u);
  // Only the screen directly before counts: home lies in between, so library is queued again and
  // the total is 3.
  EXPECT_TRUE(state.record("$screen", props(R"({"$screen_name":"home"})")).has_value());
  EXPECT_TRUE(state.record("$screen", kScreenLibrary).has_value());
  EXPECT_EQ(state.queue.size(), 3u);
}

TEST_F(AnalyticsState, SendsSignUpCompletedBeforeTheFirstOnboardingCompleted) {
  // The sign-up is remembered before the account is known and survives the signed_out call below.
  // The first onboarding_completed releases it and uses it up, so the second queues only itself.
  state.remember_sign_in("password", true);
  state.account(AccountStatus::signed_out, std::nullopt);
  sign_in_adult(state);
  state.queue.clear();
  ASSERT_TRUE(state.record("onboarding_completed", {}).has_value());
  ASSERT_TRUE(state.record("onboarding_completed", {}).has_value());
  EXPECT_EQ(names(state),
            (std::vector<std::string>{"sign_up_completed", "onboarding_completed", "onboarding_completed"}));
}

TEST_F(AnalyticsState, AcceptsTenEventsASecond) {
  sign_in_adult(state);
  state.queue.clear();
  // app_opened took one of the ten places in the current second, so the count needs a new one.
  clock.advance(1s);
  const auto dropped = state.saved.dropped;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(state.record("chat_opened", kChat).has_value());
  EXPECT_TRUE(state.record("chat_opened", kChat).has_value());  // passes, then the cap discards it
  EXPECT_EQ(state.queue.size(), 10u);
  EXPECT_EQ(state.saved.dropped, dropped + 1);
  clock.advance(1s);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(state.record("chat_opened", kChat).has_value());
  EXPECT_EQ(state.queue.size(), 20u);
}

TEST_F(AnalyticsState, StopsAfterTwoHundredEventsInOneRun) {
  sign_in_adult(state);  // "app_opened" is the first
  for (int i = 0; i < 250; ++i) {
    // Ten events per step stay within the per-second cap, so only the run and queue limits can
    // drop anything.
    if (i % 10 == 0) clock.advance(1s);
    (void)state.record("chat_opened", kChat);
  }
  // 199 of the loop's 250 events fit beside app_opened. Displaced events stay counted, so this
  // reads 200 while the queue holds 100.
  EXPECT_EQ(state.run_events, 200u);
  EXPECT_EQ(state.saved.day_events, 200u);
  EXPECT_EQ(state.saved.dropped, 51u + 100u);  // 51 over the run cap, 100 displaced from the full queue
  EXPECT_EQ(state.queue.size(), QUEUE_LIMIT);
}

TEST_F(AnalyticsState, DisplacesTheOldestEventWhenTheQueueIsFull) {
  sign_in_adult(state);
  // 99 events beside app_opened fill the queue exactly, so the next one has to displace the front.
  for (int i = 0; i < 99; ++i) {
    if (i % 10 == 0) clock.advance(1s);
    (void)state.record("chat_opened", kChat);
  }
  ASSERT_EQ(state.queue.size(), 100u);
  EXPECT_EQ(state.queue.front().event, "app_opened");
  const auto dropped = state.saved.dropped;
  clock.advance(1s);
  (void)state.record("game_viewed", props(R"({"game_id":"game_a","source":"home"})"));
  EXPECT_EQ(state.queue.size(), 100u);
  EXPECT_EQ(state.queue.front().event, "chat_opened");
  EXPECT_EQ(state.queue.back().event, "game_viewed");
  EXPECT_EQ(state.saved.dropped, dropped + 1);
}

TEST_F(AnalyticsState, RestartsTheDayWindowAfterTwentyFourHoursOrWhenTheClockGoesBack) {
  sign_in_adult(state);
  state.queue.clear();
  clock.set_unix(1'000'000);
  // The window is 86,399 seconds old, one short of a day, and its 1000 events fill the daily cap,
  // so the first event is dropped.
  state.saved.day_started = 1'000'000 - 86'399;
  state.saved.day_events = 1000;
  (void)state.record("chat_opened", kChat);
  EXPECT_TRUE(state.queue.empty());
  // At 86,400 seconds the window restarts at the current time, and this event is its first.
  clock.advance(1s);
  (void)state.record("chat_opened", kChat);
  EXPECT_EQ(state.queue.size(), 1u);
  EXPECT_EQ(state.saved.day_events, 1u);
  EXPECT_EQ(state.saved.day_started, 1'000'001);
  // 999,000 lies before the window's start. Without a restart the old window would last until the
  // clock had caught up and run a further day.
  clock.set_unix(999'000);
  (void)state.record("chat_opened", kChat);
  EXPECT_EQ(state.saved.day_started, 999'000);
  EXPECT_EQ(state.saved.day_events, 1u);
}

TEST_F(AnalyticsState, SamplesByTheAnonymousId) {
  sign_in_adult(state);
  state.queue.clear();
  state.sample_rate = 0.25;
  // This id has bucket 4179, and a rate of 0.25 admits buckets below 2500, so the event is left
  // out. The id "a" below has bucket 2220 and gets in.
  state.saved.installation = "019a2b3c-4d5e-7f60-8a9b-0c1d2e3f4a5b";
  (void)state.record("chat_opened", kChat);
  EXPECT_TRUE(state.queue.empty());
  EXPECT_EQ(state.run_events, 1u);  // only app_opened was counted
  state.saved.installation = "a";
  (void)state.record("chat_opened", kChat);
  ASSERT_EQ(state.queue.size(), 1u);
  EXPECT_EQ(*json::write(*state.queue.back().properties.find("sample_rate")), "0.25");
}

TEST_F(AnalyticsState, OptingOutAndBackInDropsEverythingAndDrawsANewId) {
  sign_in_adult(state);
  const std::string first_id = state.saved.installation;
  // Taken before the opt-out, this batch stands for one already in the sender's hands when the
  // player changes the setting.
  auto before = state.next_batch();
  ASSERT_TRUE(before.has_value());
  (void)state.record("chat_opened", kChat);
  EXPECT_EQ(state.set_share(false), (Preference{.eligible = true, .share = false}));
  EXPECT_TRUE(state.queue.empty());
  EXPECT_EQ(load_saved(file).opted_out, std::vector<std::string>{"user_1"});
  EXPECT_EQ(state.record("chat_opened", kChat), fail(Rejected{}));
  EXPECT_EQ(state.set_share(true), (Preference{.eligible = true, .share = true}));
  ASSERT_TRUE(state.record("chat_opened", kChat).has_value());
  EXPECT_NE(state.queue.back().distinct_id, first_id);
  // Sharing is on again, yet the old batch stays barred, since it belongs to the time before the
  // opt-out and carries the old id.
  EXPECT_FALSE(state.allows(*before));
}

TEST_F(AnalyticsState, AllowsOnlyBatchesOfTheCurrentGenerationAndId) {
  sign_in_adult(state);
  auto batch = state.next_batch();
  ASSERT_TRUE(batch.has_value());
  EXPECT_TRUE(state.allows(*batch));
  // Only one event's id changes here, so the refusal comes from comparing the ids and not from the
  // generation.
  batch->events.front().distinct_id = "someone else";
  EXPECT_FALSE(state.allows(*batch));
}

TEST_F(AnalyticsState, TakesBatchesOfTwentyOldestFirstAndSavesTheCounters) {
  sign_in_adult(state);
  for (int i = 0; i < 44; ++i) {
    if (i % 10 == 0) clock.advance(1s);
    (void)state.record("chat_opened", kChat);
  }
  // next_batch returns nothing once the queue is empty, which ends the loop. app_opened and the 44
  // events make 45, hence 20, 20 and 5.
  std::vector<std::size_t> sizes;
  while (auto batch = state.next_batch()) sizes.push_back(batch->events.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 20, 5}));
  EXPECT_EQ(load_saved(file).day_events, 45u);
}

TEST_F(AnalyticsState, AnswersThePreferenceOfTheCurrentAccount) {
  EXPECT_EQ(state.preference(), (Preference{false, false}));
  // Without an account there is nobody to store the choice for: user_1 starts with share set
  // below, so this call left nothing behind.
  EXPECT_EQ(state.set_share(false), (Preference{false, false}));
  state.account(AccountStatus::signed_in, "user_1");
  EXPECT_EQ(state.preference(), (Preference{.eligible = false, .share = true}));
  state.onboarding("user_1", AgeBand::adult);
  EXPECT_EQ(state.preference(), (Preference{.eligible = true, .share = true}));
  EXPECT_EQ(*json::write(state.preference()), R"({"eligible":true,"share":true})");
}

// The version left in the file by an earlier run, the version that now opens it, and whether
// app_updated is expected.
struct VersionCase {
  std::string saved;
  std::string running;
  bool updated;
};

class HeldAtStart : public ::testing::TestWithParam<VersionCase> {};

TEST_P(HeldAtStart, HoldsAppUpdatedOnlyForANewerVersion) {
  orlume::testing::TempDir dir;
  const auto file = dir.path() / STATE_FILE_NAME;
  testing::write_file(file, R"({"appVersion":")" + GetParam().saved + R"("})");
  // Nobody signs in here, so the start events stay in held, where the test can read them.
  Analytics state = open_state(file, {}, GetParam().running);
  std::vector<std::string> held;
  for (const auto& entry : state.held) held.push_back(entry.event);
  const std::vector<std::string> expected = GetParam().updated
                                                ? std::vector<std::string>{"app_opened", "app_updated"}
                                                : std::vector<std::string>{"app_opened"};
  EXPECT_EQ(held, expected);
  // The running version replaces the saved one even after a downgrade, so the next start compares
  // against it.
  EXPECT_EQ(load_saved(file).app_version, GetParam().running);
}

// Besides newer, equal and older, the cases cover no saved version, a pre-release that still
// counts as newer, and the two-part "1.0", which yields no update.
INSTANTIATE_TEST_SUITE_P(
    Versions, HeldAtStart,
    ::testing::Values(VersionCase{"1.0.13", "1.0.14", true}, VersionCase{"1.0.14", "1.0.14", false},
                      VersionCase{"1.0.15", "1.0.14", false}, VersionCase{"", "1.0.14", false},
                      VersionCase{"0.9.99", "1.0.0-beta.1", true}, VersionCase{"1.0", "1.0.14", false}));

// With no path the same steps work without a file: app_opened is queued and a batch can be taken.
TEST(AnalyticsWithoutFile, LivesInMemoryOnly) {
  Analytics state = open_state(std::nullopt);
  sign_in_adult(state);
  EXPECT_EQ(state.queue.size(), 1u);
  EXPECT_TRUE(state.next_batch().has_value());
}

}  // namespace
}  // namespace orlume::analytics
