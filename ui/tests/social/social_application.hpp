#pragma once
// The application's world with the stand-in daemon started as its own daemon, on a social world the
// test writes and nothing else. The notifications preference,
// which the library states carry, is the test's to set.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics_application.hpp"
#include "orlume/native/social/observe_social.hpp"
#include "orlume/testing/application_world.hpp"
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

// The social world's demo data: a player signed in, with nothing else around but `social`.
inline std::vector<DemoFile> social_files(const std::string& social, std::optional<int> moment_second_ms) {
  const std::string player(kSocialPlayer);
  return {
      feed("account.json", "account", "account",
           {R"({"revision":1,"status":"signed_in","player":{"userId":")" + player +
            R"(","name":"Demo","handle":"demo"},"problem":null})"},
           100),
      feed("library.json", "library", "library", {orlume::testing::library_snapshot({}, 1, player)}, 100),
      feed("social.json", "social", "social", {social}, 100, moment_second_ms),
      feed("onboarding.json", "onboarding", "onboarding",
           {R"({"userId":"p-demo","profile":{"displayName":"Demo","version":1,"needsProfileSetup":false}})"},
           100),
      feed("game_checkout.json", "game_checkout", "checkout", {R"({"revision":1,"prompt":null})"}, 100),
      feed("catalog.json", "catalog", "page", {R"({"items":[],"nextCursor":null})"}, 100),
      feed("settings.json", "settings", "reply",
           {R"({"kind":"idea_email","playerId":"p-demo","enabled":false})"}, 100),
      feed("passport.json", "passport", "passport", {R"({"playerId":"p-demo","items":[]})"}, 100),
      feed(
          "referrals.json", "referrals", "referrals",
          {R"({"playerId":"p-demo","referredCount":0,"goal":10,"invitationsRemainingToday":5,"stamp":{"state":"locked"}})"},
          100),
      feed("shop.json", "store_items", "page", {R"({"items":[],"nextCursor":null})"}, 100),
      {"commerce.json",
       R"({"push_interval_ms":1000,"states":[{"state":"sparks","version":16,"snapshot":{"playerId":")" +
           player + R"("},"account_revision":0}]})"},
  };
}

class SocialApplication {
 public:
  SocialApplication() { preference().on = true; }

  fs::path control_directory() const { return world.control_directory(); }
  platform::App& app() { return *headless.app; }

  // Starts the daemon on this social state as the application's own, then connects.
  platform::headless::entry::Answer connect(const std::string& social = kSocialState) {
    EXPECT_TRUE(world.start(
        {.changed = social_files(social, moment_second_ms), .only_changed = true, .quiet = true}));
    return world.connect();
  }

  // The requests the daemon received, one JSON line each.
  std::vector<std::string> requests() const { return world.requests(); }
  std::size_t requests_containing(std::string_view part) const { return world.requests_containing(part); }

  // Runs the main thread until `done` holds; false when it still does not after a generous while.
  bool eventually(const std::function<bool()>& done) { return world.eventually(done); }

  SwitchablePreference& preference() { return *notifications_preference(); }

  // How long one second of the social world's scripted moments lasts; none: as in the demo.
  std::optional<int> moment_second_ms;

  ApplicationWorld world{no_daemon, {.wiring = &wired_with_preference}};
  HeadlessApplication& headless = world;
};

}  // namespace orlume::native::test
