#pragma once
// The application on the headless backend with the stand-in daemon started as its own daemon, on a
// social world the test writes, logging each request it receives. The notifications preference,
// which the library states carry, is the test's to set.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics_application.hpp"
#include "headless_application.hpp"
#include "orlume/native/social/observe_social.hpp"
#include "orlume/testing/library_states.hpp"

namespace orlume::native::test {

// A demo player with one friend whose name has markup in it.
inline constexpr std::string_view kSocialPlayer = "p-demo";
inline const std::string kSocialState =
    R"({"revision":1,"availability":"available","playerId":"p-demo","problem":null,"live":true,)"
    R"("friends":[{"player":{"id":"p-tom","displayName":"Tom & <Jerry>","handle":"tom"},"presence":{"state":"online"}}],)"
    R"("incomingRequests":[],"outgoingRequests":[],"blocked":[],"presenceSettings":null,"party":null,)"
    R"("incomingInvitations":[],"outgoingInvitations":[],"conversations":[],"outbox":[],"messagesUnread":0,)"
    R"("inboxUnread":0,"messagesRevision":0,"partyChatRevision":0,"inboxRevision":0,"presentation":null,"consent":null})";

struct SwitchablePreference final : integration::NotificationsPreference {
  [[nodiscard]] bool notifications_on() const override { return on; }
  std::atomic<bool> on{true};
};

// One preference for the test program: the wiring is a plain function.
inline const std::shared_ptr<SwitchablePreference>& notifications_preference() {
  static const auto preference = std::make_shared<SwitchablePreference>();
  return preference;
}

// The application's wiring, with the notifications preference the library half registers.
inline platform::Builder wired_with_preference(const ApplicationState& state) {
  platform::Builder builder = application(state, Launch{});
  builder.manage(std::shared_ptr<integration::NotificationsPreference>(notifications_preference()));
  return builder;
}

class SocialApplication {
 public:
  SocialApplication()
      : data_home_("XDG_DATA_HOME", (root_.path() / "data").string()), home_("HOME", root_.path().string()) {
    preference().on = true;
    fs::create_directories(control_directory());
    fs::permissions(root_.path() / "data" / "Orlume", fs::perms::owner_all);
    fs::permissions(control_directory(), fs::perms::owner_all);
  }
  // The connection is let to end before the runtime stops: an event pump abandoned mid-task would
  // keep the application alive past the test.
  ~SocialApplication() {
    if (!daemon_) return;
    daemon_->kill();
    daemon_->wait();
    EXPECT_TRUE(eventually([&] {
      for (const auto& message : headless.journal->all<platform::headless::entry::Channel>())
        if (message.json == R"({"state":"disconnected"})") return true;
      return false;
    }));
  }

  fs::path control_directory() const { return root_.path() / "data" / "Orlume" / "desktop"; }
  platform::App& app() { return *headless.app; }

  // Starts the daemon on this social state, then connects.
  platform::headless::entry::Answer connect(const std::string& social = kSocialState) {
    const fs::path demo = root_.path() / "feeds";
    fs::create_directories(demo);
    const std::string player(kSocialPlayer);
    write_feed(demo / "account.json", "account", "account",
               {R"({"revision":1,"status":"signed_in","player":{"userId":")" + player +
                R"(","name":"Demo","handle":"demo"},"problem":null})"},
               100);
    write_feed(demo / "library.json", "library", "library",
               {orlume::testing::library_snapshot({}, 1, player)}, 100);
    write_feed(demo / "social.json", "social", "social", {social}, 100, moment_second_ms);
    write_feed(
        demo / "onboarding.json", "onboarding", "onboarding",
        {R"({"userId":"p-demo","profile":{"displayName":"Demo","version":1,"needsProfileSetup":false}})"},
        100);
    write_feed(demo / "game_checkout.json", "game_checkout", "checkout", {R"({"revision":1,"prompt":null})"},
               100);
    write_feed(demo / "catalog.json", "catalog", "page", {R"({"items":[],"nextCursor":null})"}, 100);
    write_feed(demo / "settings.json", "settings", "reply",
               {R"({"kind":"idea_email","playerId":"p-demo","enabled":false})"}, 100);
    write_feed(demo / "passport.json", "passport", "passport", {R"({"playerId":"p-demo","items":[]})"}, 100);
    write_feed(
        demo / "referrals.json", "referrals", "referrals",
        {R"({"playerId":"p-demo","referredCount":0,"goal":10,"invitationsRemainingToday":5,"stamp":{"state":"locked"}})"},
        100);
    write_feed(demo / "shop.json", "store_items", "page", {R"({"items":[],"nextCursor":null})"}, 100);
    write_file(
        demo / "commerce.json",
        R"({"push_interval_ms":1000,"states":[{"state":"sparks","version":16,"snapshot":{"playerId":")" +
            player + R"("},"account_revision":0}]})");
    daemon_ =
        orlume::testing::stand_in_daemon({"--data-dir", control_directory().string(), "--demo-data",
                                          demo.string(), "--request-log", log_.string()},
                                         {.environment = {}, .output = "/dev/null", .errors = "/dev/null"});
    EXPECT_TRUE(orlume::testing::daemon_listens_within(control_directory(), std::chrono::seconds(20)));
    headless.state.runtime->block_on(hold_helper(*headless.state.desktop, helper_of(*daemon_)));
    const auto channel = headless.backend->new_channel_id();
    return headless.call("desktop_connect", R"({"onStatus":")" + std::string(platform::kChannelPrefix) +
                                                std::to_string(channel) + "\"}");
  }

  // The requests the daemon received, one JSON line each.
  std::vector<std::string> requests() const { return orlume::testing::read_lines(log_); }

  std::size_t requests_containing(std::string_view part) const {
    std::size_t count = 0;
    for (const auto& line : requests()) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  // Runs the main thread until `done` holds; false when it still does not after a generous while.
  bool eventually(const std::function<bool()>& done) {
    return headless.backend->run_until(done, std::chrono::seconds(20));
  }

  SwitchablePreference& preference() { return *notifications_preference(); }

  // How long one second of the social world's scripted moments lasts; none: as in the demo.
  std::optional<int> moment_second_ms;

 private:
  testing::TempDir root_;
  ScopedVariable data_home_;
  ScopedVariable home_;
  fs::path log_ = root_.path() / "requests.log";
  std::optional<orlume::testing::Process> daemon_;

 public:
  HeadlessApplication headless{&wired_with_preference};
};

}  // namespace orlume::native::test
