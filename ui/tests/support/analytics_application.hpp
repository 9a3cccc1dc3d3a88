#pragma once
// The application with analytics set up as start-up does it, on the headless backend, posting to a
// loopback batch endpoint, with a private control directory and (when a test asks for one) the
// stand-in daemon started as this application's own daemon with the feeds the test writes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fake_batch_endpoint.hpp"
#include "headless_application.hpp"
#include "orlume/core/json/parse.hpp"
#include "orlume/native/telemetry/analytics_setup.hpp"
#include "orlume/testing/demo_data.hpp"
#include "orlume/testing/files.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/scoped_variable.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "own_daemon.hpp"

namespace orlume::native::test {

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

// With `moment_second_ms`, one second of the domain's scripted moments lasts that long.
inline void write_feed(const fs::path& file, std::string_view kind, std::string_view member,
                       const std::vector<std::string>& states, int interval_ms,
                       std::optional<int> moment_second_ms = std::nullopt) {
  std::string text = R"({"push_interval_ms":)" + std::to_string(interval_ms);
  if (moment_second_ms) text += R"(,"moment_second_ms":)" + std::to_string(*moment_second_ms);
  text += R"(,"states":[)";
  for (std::size_t i = 0; i < states.size(); ++i) {
    text += (i == 0 ? "" : ",") + std::string(R"({"state":")") + std::string(kind) + R"(","version":16,")" +
            std::string(member) + R"(":)" + states[i] + "}";
  }
  write_file(file, text + "]}");
}

class AnalyticsApplication {
 public:
  AnalyticsApplication()
      : data_home_("XDG_DATA_HOME", (root_.path() / "data").string()), home_("HOME", root_.path().string()) {
    fs::create_directories(control_directory());
    fs::permissions(root_.path() / "data" / "Orlume", fs::perms::owner_all);
    fs::permissions(control_directory(), fs::perms::owner_all);
  }
  // The daemon goes first, and the connection is let to end before the runtime stops: an event
  // pump abandoned mid-task would keep the application alive past the test.
  ~AnalyticsApplication() {
    if (!daemon_) return;
    daemon_->kill();
    daemon_->wait();
    EXPECT_TRUE(eventually([&] { return disconnected(); }));
  }

  fs::path control_directory() const { return root_.path() / "data" / "Orlume" / "desktop"; }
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
    // The shipped demo data, with every domain the analytics hooks hear given the feeds' states.
    const fs::path demo = orlume::testing::demo_data_with(root_.path() / "feeds");
    write_feed(demo / "account.json", "account", "account", feeds.accounts, feeds.interval_ms);
    write_feed(demo / "library.json", "library", "library", feeds.libraries, feeds.interval_ms);
    write_feed(demo / "social.json", "social", "social", {feeds.social}, feeds.interval_ms);
    write_feed(
        demo / "onboarding.json", "onboarding", "onboarding",
        {R"({"userId":"user_1","profile":{"displayName":"Player","version":1,"needsProfileSetup":false}})"},
        feeds.interval_ms);
    write_feed(demo / "game_checkout.json", "game_checkout", "checkout", {R"({"revision":1,"prompt":null})"},
               feeds.interval_ms);
    write_feed(demo / "catalog.json", "catalog", "page", {R"({"items":[],"nextCursor":null})"},
               feeds.interval_ms);
    write_feed(demo / "settings.json", "settings", "reply",
               {R"({"kind":"idea_email","playerId":"user_1","enabled":false})"}, feeds.interval_ms);
    write_feed(demo / "passport.json", "passport", "passport", {R"({"playerId":"user_1","items":[]})"},
               feeds.interval_ms);
    write_feed(
        demo / "referrals.json", "referrals", "referrals",
        {R"({"playerId":"user_1","referredCount":0,"goal":10,"invitationsRemainingToday":5,"stamp":{"state":"locked"}})"},
        feeds.interval_ms);
    write_feed(demo / "shop.json", "store_items", "page", {R"({"items":[],"nextCursor":null})"},
               feeds.interval_ms);
    write_file(
        demo / "commerce.json",
        R"({"push_interval_ms":1000,"states":[{"state":"sparks","version":16,"snapshot":{"playerId":"user_1"},"account_revision":0}]})");
    daemon_ = orlume::testing::stand_in_daemon(
        {"--data-dir", control_directory().string(), "--demo-data", demo.string()},
        {.environment = {}, .output = "/dev/null", .errors = "/dev/null"});
    headless.state.runtime->block_on(hold_helper(*headless.state.desktop, helper_of(*daemon_)));
    EXPECT_TRUE(orlume::testing::daemon_listens_within(control_directory(), std::chrono::seconds(20)));
    const auto channel = headless.backend->new_channel_id();
    return headless.call("desktop_connect", R"({"onStatus":")" + std::string(platform::kChannelPrefix) +
                                                std::to_string(channel) + "\"}");
  }

  // Runs the main thread until `done` holds; false when it still does not after a generous while.
  bool eventually(const std::function<bool()>& done) {
    return headless.backend->run_until(done, std::chrono::seconds(20));
  }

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

 private:
  bool disconnected() const {
    for (const auto& message : headless.journal->all<platform::headless::entry::Channel>())
      if (message.json == R"({"state":"disconnected"})") return true;
    return false;
  }

  testing::TempDir root_;
  ScopedVariable data_home_;
  ScopedVariable home_;
  std::optional<orlume::testing::Process> daemon_;

 public:
  HeadlessApplication headless;
};

}  // namespace orlume::native::test
