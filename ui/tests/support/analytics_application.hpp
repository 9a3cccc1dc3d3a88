#pragma once
// The application's world with analytics set up as start-up does it, posting to a loopback batch
// endpoint; the stand-in daemon, when a test asks for one, started as this application's own daemon
// with the feeds the test writes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fake_batch_endpoint.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/testing/application_world.hpp"
#include "orlume/testing/files.hpp"

namespace orlume::native::test {

using orlume::testing::DemoFile;
using orlume::testing::read_file;
using orlume::testing::ScopedVariable;
using orlume::testing::write_file;

namespace fs = std::filesystem;
using orlume::analytics::testing::FakeBatchEndpoint;
using orlume::analytics::testing::Received;

inline constexpr std::string_view kProjectKey = "phc_analyticsTestKey";

// Waits a thousandth of the asked time and counts the sender's idle waits.
class QuickSleeper final : public orlume::analytics::Sleeper {
 public:
  async::awaitable<void> sleep(std::chrono::milliseconds duration, orlume::analytics::Pause why) override {
    if (why == orlume::analytics::Pause::idle) ++idle_waits;
    async::asio::steady_timer timer(co_await async::asio::this_coro::executor, duration / 1000);
    co_await timer.async_wait(async::asio::use_awaitable);
  }
  std::atomic<int> idle_waits{0};
};

// The feed files of the stand-in daemon: one list of states per watch, pushed `interval_ms` apart.
struct Feeds {
  std::vector<std::string> accounts;   // auth::Account states
  std::vector<std::string> libraries;  // library::Snapshot states
  // The auth::social::Snapshot the daemon's social world starts from: a player with nobody around.
  std::string social =
      R"({"revision":1,"availability":"available","playerId":"user_1","live":true,"friends":[],)"
      R"("incomingRequests":[],"outgoingRequests":[],"blocked":[],"incomingInvitations":[],)"
      R"("outgoingInvitations":[],"conversations":[],"outbox":[],"messagesUnread":0,"inboxUnread":0,)"
      R"("messagesRevision":0,"partyChatRevision":0,"inboxRevision":0})";
  int interval_ms = 100;
};

// A demo data file of one domain's states, pushed `interval_ms` apart. With `moment_second_ms`, one
// second of the domain's scripted moments lasts that long.
inline DemoFile feed(std::string file, std::string_view kind, std::string_view member,
                     const std::vector<std::string>& states, int interval_ms,
                     std::optional<int> moment_second_ms = std::nullopt) {
  std::string text = R"({"push_interval_ms":)" + std::to_string(interval_ms);
  if (moment_second_ms) text += R"(,"moment_second_ms":)" + std::to_string(*moment_second_ms);
  text += R"(,"states":[)";
  for (std::size_t i = 0; i < states.size(); ++i) {
    text += (i == 0 ? "" : ",") + std::string(R"({"state":")") + std::string(kind) + R"(","version":16,")" +
            std::string(member) + R"(":)" + states[i] + "}";
  }
  return {std::move(file), text + "]}"};
}

// The shipped demo data, with every domain the analytics hooks hear given the feeds' states.
inline std::vector<DemoFile> feed_files(const Feeds& feeds) {
  const int interval = feeds.interval_ms;
  return {
      feed("account.json", "account", "account", feeds.accounts, interval),
      feed("library.json", "library", "library", feeds.libraries, interval),
      feed("social.json", "social", "social", {feeds.social}, interval),
      feed(
          "onboarding.json", "onboarding", "onboarding",
          {R"({"userId":"user_1","profile":{"displayName":"Player","version":1,"needsProfileSetup":false}})"},
          interval),
      feed("game_checkout.json", "game_checkout", "checkout", {R"({"revision":1,"prompt":null})"}, interval),
      feed("catalog.json", "catalog", "page", {R"({"items":[],"nextCursor":null})"}, interval),
      feed("settings.json", "settings", "reply",
           {R"({"kind":"idea_email","playerId":"user_1","enabled":false})"}, interval),
      feed("passport.json", "passport", "passport", {R"({"playerId":"user_1","items":[]})"}, interval),
      feed(
          "referrals.json", "referrals", "referrals",
          {R"({"playerId":"user_1","referredCount":0,"goal":10,"invitationsRemainingToday":5,"stamp":{"state":"locked"}})"},
          interval),
      feed("shop.json", "store_items", "page", {R"({"items":[],"nextCursor":null})"}, interval),
      {"commerce.json",
       R"({"push_interval_ms":1000,"states":[{"state":"sparks","version":16,"snapshot":{"playerId":"user_1"},"account_revision":0}]})"},
  };
}

class AnalyticsApplication {
 public:
  fs::path control_directory() const { return world.control_directory(); }
  fs::path state_file() const { return control_directory() / "product-analytics.json"; }
  platform::App& app() { return *headless.app; }

  void set_up(std::vector<std::string> args = {"Orlume"}) {
    auto options = analytics::default_options();
    options.sender = {.host = endpoint.host(), .project_key = std::string(kProjectKey)};
    options.sleeper = sleeper;
    analytics::setup(app(), args, options);
  }

  // An adult account signed in and onboarded, as the account commands would report it.
  void sign_in_adult(std::string_view user = "user_1") {
    analytics::with(app(), [&](orlume::analytics::Analytics& state) {
      state.account(orlume::analytics::AccountStatus::signed_in, user);
      state.onboarding(user, orlume::analytics::AgeBand::adult);
    });
  }

  // Starts the stand-in daemon on the feeds as this application's own daemon, then connects.
  platform::headless::entry::Answer connect(const Feeds& feeds) {
    EXPECT_TRUE(world.start({.changed = feed_files(feeds), .quiet = true}));
    return world.connect();
  }

  // Runs the main thread until `done` holds; false when it still does not after a generous while.
  bool eventually(const std::function<bool()>& done) { return world.eventually(done); }

  // Every event the endpoint has received, in order of arrival.
  std::vector<json::Value> received_events() {
    std::vector<json::Value> events;
    for (const auto& request : endpoint.received()) {
      auto body = json::parse(request.body);
      if (!body) continue;
      const json::Value* batch = body->find("batch");
      if (batch == nullptr || !batch->is_array()) continue;
      for (const auto& event : batch->as_array()) events.push_back(event);
    }
    return events;
  }

  std::vector<std::string> received_names() {
    std::vector<std::string> names;
    for (const auto& event : received_events()) {
      const json::Value* name = event.find("event");
      names.push_back(name != nullptr && name->is_string() ? name->as_string() : "?");
    }
    return names;
  }

  // The first event of that name the endpoint received.
  std::optional<json::Value> received(std::string_view name) {
    for (auto& event : received_events()) {
      const json::Value* found = event.find("event");
      if (found != nullptr && found->is_string() && found->as_string() == name) return event;
    }
    return std::nullopt;
  }

  FakeBatchEndpoint endpoint;
  std::shared_ptr<QuickSleeper> sleeper = std::make_shared<QuickSleeper>();

  // The daemon and the application; tests start a daemon of their own on it with `world.start`.
  ApplicationWorld world{no_daemon};
  HeadlessApplication& headless = world;
};

}  // namespace orlume::native::test
