/*
 * Runs the real sender coroutine against a loopback endpoint and checks what is posted, in which
 * order and after which waits. A test records events in the shared state, calls start, then waits
 * until the endpoint has seen a number of requests. Sleeper and endpoint hooks write to one
 * journal, so posts and back-offs can be compared as a single sequence. Hooks are set before
 * start, because the sender may reach them as soon as the runtime runs.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <set>

#include "fake_batch_endpoint.hpp"
#include "orlume/analytics/sender.hpp"
#include "orlume/core/async/spawn.hpp"
#include "orlume/core/json/parse.hpp"
#include "support.hpp"

namespace orlume::analytics {
namespace {

using namespace std::chrono_literals;
using testing::FakeBatchEndpoint;
using testing::props;
using testing::Received;

// What the sender and the endpoint did, in order: "idle", "back_off <seconds>", "post <events>".
class Journal {
 public:
  void note(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  // Returns a copy, so the caller can walk the lines while more are being added.
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> without_idle() {
    std::vector<std::string> kept;
    // lines() takes the lock itself. Holding it here as well would deadlock, since std::mutex is
    // not recursive.
    for (auto& line : lines()) {
      // How many idle waits occur depends on timing, so exact comparisons leave them out.
      if (line != "idle") kept.push_back(line);
    }
    return kept;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Waits a thousandth of the asked time and notes each wait; a hook may act at a back-off.
class QuickSleeper final : public Sleeper {
 public:
  explicit QuickSleeper(Journal& journal) : journal_(journal) {}
  // Set before start(): the sender's coroutine reads it without a lock.
  std::function<void(std::chrono::seconds)> at_back_off;

  async::awaitable<void> sleep(std::chrono::milliseconds duration, Pause why) override {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    if (why == Pause::idle) {
      journal_.note("idle");
    } else {
      journal_.note("back_off " + std::to_string(seconds.count()));
      // Runs before the timer starts, so what the hook changes is in place when the sender wakes
      // up and decides about its retry.
      if (at_back_off) at_back_off(seconds);
    }
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, duration / 1000);
    co_await timer.async_wait(boost::asio::use_awaitable);
  }

 private:
  Journal& journal_;
};

// A body that is not JSON becomes a default value, so the checks on it fail instead of reading a
// missing result.
json::Value body_of(const Received& request) {
  auto value = json::parse(request.body);
  return value ? *value : json::Value();
}

std::size_t events_in(const Received& request) {
  const json::Value body = body_of(request);
  const json::Value* batch = body.find("batch");
  return batch != nullptr && batch->is_array() ? batch->as_array().size() : 0;
}

// Collects the ids in posting order across the requests. Events without a game_id, such as
// app_opened, are passed over.
std::vector<std::string> game_ids_in(const std::vector<Received>& requests) {
  std::vector<std::string> ids;
  for (const auto& request : requests) {
    const json::Value body = body_of(request);
    const json::Value* batch = body.find("batch");
    if (batch == nullptr || !batch->is_array()) continue;
    for (const auto& event : batch->as_array()) {
      const json::Value* id = event.find("properties") ? event.find("properties")->find("game_id") : nullptr;
      if (id != nullptr && id->is_string()) ids.push_back(id->as_string());
    }
  }
  return ids;
}

class Sender : public ::testing::Test {
 protected:
  // The workers are stopped and joined before the members go, because the sender's coroutine still
  // uses the sleeper, the journal and the state.
  void TearDown() override {
    runtime.stop();
    runtime.join();
  }

  void start(const std::string& host) {
    auto delivery = Delivery{.settings = {.host = host, .project_key = "phc_test"},
                             .runtime = &runtime,
                             .sleeper = sleeper,
                             .request_timeout = REQUEST_TIMEOUT};
    // The coroutine is spawned before the runtime starts, so events recorded before this call are
    // already waiting when it first runs.
    async::spawn(runtime.executor(), deliver(shared, std::move(delivery)), "analytics sender");
    runtime.start();
  }

  // Records game views with distinct ids, ten a second.
  void view_games(int first, int count) {
    for (int i = first; i < first + count; ++i) {
      // app_opened takes a place in the first second, so starting at 1 leaves room for exactly the
      // nine views up to game_9 before the clock moves.
      if (i % 10 == 0) clock.advance(1s);
      shared->with([&](Analytics& state) {
        (void)state.record("game_viewed",
                           props(R"({"game_id":"game_)" + std::to_string(i) + R"(","source":"home"})"));
      });
    }
  }

  // First, so that it ends last: the sender's wake-up channel belongs to its io_context.
  async::Runtime runtime{2, 2};
  testing::ManualClock clock;
  Journal journal;
  std::shared_ptr<QuickSleeper> sleeper = std::make_shared<QuickSleeper>(journal);
  // Uses clock, which must therefore stand above it. Signing in here means that app_opened is
  // already queued when a test begins.
  std::shared_ptr<Shared> shared = [this] {
    Analytics state = testing::open_state(std::nullopt, clock);
    testing::sign_in_adult(state);
    return Shared::make(std::move(state));
  }();
};

TEST_F(Sender, PostsBatchesWithTheKeyTheJsonHeaderAndTheEventShape) {
  FakeBatchEndpoint endpoint;
  view_games(1, 2);
  start(endpoint.host());
  auto requests = endpoint.wait_for(1);
  ASSERT_EQ(requests.size(), 1u);
  const Received& request = requests.front();
  EXPECT_EQ(request.request_line, "POST /batch/ HTTP/1.1");
  EXPECT_EQ(request.headers.at("content-type"), "application/json");
  const json::Value body = body_of(request);
  ASSERT_TRUE(body.is_object());
  // Asserted and not just expected, because the members are then read by position. That also fixes
  // their order, api_key before batch.
  ASSERT_EQ(body.as_object().size(), 2u);
  EXPECT_EQ(body.as_object()[0].key, "api_key");
  EXPECT_EQ(body.as_object()[0].value, json::Value::string("phc_test"));
  EXPECT_EQ(body.as_object()[1].key, "batch");
  const auto& events = body.as_object()[1].value.as_array();
  ASSERT_EQ(events.size(), 3u);
  std::vector<std::string> names;
  for (const auto& event : events) {
    std::vector<std::string> keys;
    for (const auto& member : event.as_object()) keys.push_back(member.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "distinct_id", "properties", "timestamp"}));
    names.push_back(event.find("event")->as_string());
    EXPECT_EQ(event.find("distinct_id")->as_string().size(), 43u);
    // The clock's time is of no interest here, so only the length of the format is compared.
    EXPECT_EQ(event.find("timestamp")->as_string().size(), std::string("2026-01-31T09:15:02.125Z").size());
    EXPECT_EQ(*event.find("properties")->find("platform"), json::Value::string("macos"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"app_opened", "game_viewed", "game_viewed"}));
  EXPECT_EQ(request.body.find('\n'), std::string::npos);
}

TEST_F(Sender, PostsABacklogInBatchesOfTwentyWithoutWaitingInBetween) {
  FakeBatchEndpoint endpoint;
  endpoint.on_request(
      [this](const Received& request) { journal.note("post " + std::to_string(events_in(request))); });
  view_games(1, 44);  // with "app_opened", 45 events
  start(endpoint.host());
  ASSERT_EQ(endpoint.wait_for(3).size(), 3u);
  auto lines = journal.without_idle();
  EXPECT_EQ(lines, (std::vector<std::string>{"post 20", "post 20", "post 5"}));
  auto all = journal.lines();
  auto first_post = std::find(all.begin(), all.end(), "post 20");
  ASSERT_NE(first_post, all.end());
  // Searches the full journal, idle waits included: the three posts must stand side by side, so no
  // wait of either kind came between them.
  EXPECT_EQ(std::vector<std::string>(first_post, first_post + 3),
            (std::vector<std::string>{"post 20", "post 20", "post 5"}));
}

TEST_F(Sender, RetriesAServerErrorWithTheBackOffAndResetsItAfterASuccess) {
  // Three requests carry the first batch: 503, 500, then 200. The next batch gets 502 and finally
  // the default 200.
  FakeBatchEndpoint endpoint({503, 500, 200, 502});
  endpoint.on_request([this](const Received&) { journal.note("post"); });
  start(endpoint.host());
  auto first = endpoint.wait_for(3);
  ASSERT_EQ(first.size(), 3u);
  // A retry repeats the same bytes, so the ids and timestamps of the events do not change between
  // attempts.
  EXPECT_EQ(first[0].body, first[1].body);
  EXPECT_EQ(first[1].body, first[2].body);
  view_games(1, 1);
  ASSERT_EQ(endpoint.wait_for(5).size(), 5u);
  // The back-off grows from 30 to 60 and is 30 again after the 502, because the 200 in between
  // cleared the failure count.
  EXPECT_EQ(journal.without_idle(), (std::vector<std::string>{"post", "back_off 30", "post", "back_off 60",
                                                              "post", "post", "back_off 30", "post"}));
}

TEST_F(Sender, DropsABatchAfterThreeFailuresAndCarriesTheFailureCountOn) {
  FakeBatchEndpoint endpoint({503, 503, 503, 503, 200});
  endpoint.on_request(
      [this](const Received& request) { journal.note("post " + std::to_string(events_in(request))); });
  start(endpoint.host());
  ASSERT_EQ(endpoint.wait_for(3).size(), 3u);
  // Recorded only after the third request, so this view belongs to the second batch and not to the
  // one being given up.
  view_games(1, 1);
  ASSERT_EQ(endpoint.wait_for(5).size(), 5u);
  // The third failure drops the batch but still waits 120 s. The new batch fails once and waits
  // 240 s, the fourth step, so the count belongs to the endpoint's condition and not to a batch.
  EXPECT_EQ(journal.without_idle(),
            (std::vector<std::string>{"post 1", "back_off 30", "post 1", "back_off 60", "post 1",
                                      "back_off 120", "post 1", "back_off 240", "post 1"}));
}

TEST_F(Sender, DropsABatchUnsentWhenTheAccountSignsOutBeforeTheRetry) {
  FakeBatchEndpoint endpoint({503});
  std::promise<void> signed_out;
  sleeper->at_back_off = [this, &signed_out](std::chrono::seconds) {
    shared->with([](Analytics& state) { state.account(AccountStatus::signed_out, std::nullopt); });
    // A promise can be set only once. The single scripted 503 gives a single back-off, so the hook
    // runs once.
    signed_out.set_value();
  };
  start(endpoint.host());
  // Waits for the sign-out, or the sign-in below could come first and be undone by it.
  signed_out.get_future().wait();
  // Sign in again and send one more event: it is the only one that follows.
  shared->with([](Analytics& state) { testing::sign_in_adult(state, "user_2"); });
  view_games(7, 1);
  auto requests = endpoint.wait_for(2);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(game_ids_in({requests[1]}), std::vector<std::string>{"game_7"});
}

// The opt-out happens before the sender runs, so six queued events, app_opened among them, are
// gone before anything could be posted.
TEST_F(Sender, SendsNothingQueuedBeforeTheAccountOptedOut) {
  FakeBatchEndpoint endpoint;
  view_games(1, 5);
  EXPECT_EQ(shared->with([](Analytics& state) { return state.set_share(false); }), (Preference{true, false}));
  EXPECT_EQ(shared->with([](Analytics& state) { return state.queue.size(); }), 0u);
  EXPECT_EQ(shared->with(
                [](Analytics& state) { return state.record("chat_opened", props(R"({"kind":"direct"})")); }),
            fail(Rejected{}));
  start(endpoint.host());
  // Opting in again lets the next event through; it is the first and only thing posted.
  EXPECT_EQ(shared->with([](Analytics& state) { return state.set_share(true); }), (Preference{true, true}));
  view_games(90, 1);
  auto requests = endpoint.wait_for(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(game_ids_in(requests), std::vector<std::string>{"game_90"});
}

// Nobody listens at first, so a refused connection has to count as a failure like an error status.
// The endpoint returns at the second back-off, in time for the third attempt, the last one before
// the batch would be dropped.
TEST_F(Sender, SendsEventsRecordedWhileTheEndpointIsDownOnceItIsBackAndNoneTwice) {
  const std::uint16_t port = FakeBatchEndpoint::unused_port();
  std::unique_ptr<FakeBatchEndpoint> endpoint;
  std::mutex endpoint_mutex;
  view_games(1, 4);
  // While the first batch backs off, more events arrive, some over the per-second cap; at the second
  // back-off the endpoint comes back.
  sleeper->at_back_off = [&](std::chrono::seconds wait) {
    if (wait == 30s) {
      // A new second gives the full ten places: of the 14 views, game_100 to game_109 are queued
      // and four are dropped.
      clock.advance(1s);
      for (int i = 0; i < 14; ++i) {
        shared->with([&](Analytics& state) {
          (void)state.record("game_viewed", props(R"({"game_id":"game_)" + std::to_string(100 + i) +
                                                  R"(","source":"home"})"));
        });
      }
    } else {
      std::lock_guard lock(endpoint_mutex);
      // The check keeps a further back-off from replacing an endpoint that already holds requests.
      if (!endpoint) endpoint = std::make_unique<FakeBatchEndpoint>(std::vector<int>{}, port);
    }
  };
  start("http://127.0.0.1:" + std::to_string(port));
  // The lock is released on each pass, which lets the hook take it and create the endpoint.
  for (;;) {
    std::lock_guard lock(endpoint_mutex);
    if (endpoint) break;
  }
  auto requests = endpoint->wait_for(2);
  ASSERT_EQ(requests.size(), 2u);
  const auto ids = game_ids_in(requests);
  const std::vector<std::string> expected = {"game_1",   "game_2",   "game_3",   "game_4",   "game_100",
                                             "game_101", "game_102", "game_103", "game_104", "game_105",
                                             "game_106", "game_107", "game_108", "game_109"};
  // The first request has app_opened and game_1 to game_4, the second the ten views recorded
  // meanwhile, so the old batch goes out ahead of the newer events.
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(shared->with([](Analytics& state) { return state.saved.dropped; }), 4u);
}

}  // namespace
}  // namespace orlume::analytics
