// The connection's analytics hooks against the stand-in daemon: account and library states pushed
// by a real daemon process become events at a loopback batch endpoint.

#include <gtest/gtest.h>

#include "analytics_application.hpp"
#include "orlume/testing/library_states.hpp"

namespace orlume::native::test {
namespace {

// An empty user yields a null player at revision 1 and a named one a player object at revision 2,
// so a signed_out state followed by a signed_in one also rises in revision. Both arguments are
// spliced in unescaped and must need no JSON escaping.
std::string account(std::string_view status, std::string_view user = "") {
  if (user.empty())
    return R"({"revision":1,"status":")" + std::string(status) + R"(","player":null,"problem":null})";
  return R"({"revision":2,"status":")" + std::string(status) + R"(","player":{"userId":")" +
         std::string(user) + R"(","name":"Player","handle":"player"},"problem":null})";
}

// Calls differ only in status and the installed flag; the game stays game_lantern and the user
// stays "user_1", the one the account states name.
std::string library(std::string_view status, bool installed) {
  return orlume::testing::library_snapshot({orlume::testing::library_item({.game_id = "game_lantern",
                                                                           .status = std::string(status),
                                                                           .installed = installed,
                                                                           .title = "Lantern"})},
                                           1, "user_1");
}

const std::vector<std::string> kInstall{library("not_installed", false), library("queued", false),
                                        library("downloading", false), library("complete", true)};

// A missing property or one of another type gives a placeholder text, so the mismatch shows in the
// calling EXPECT_EQ. A boolean becomes "true" or "false", which a string of that text would match
// as well.
std::string text_of(const json::Value& event, std::string_view property) {
  const json::Value* properties = event.find("properties");
  const json::Value* value = properties == nullptr ? nullptr : properties->find(property);
  if (value == nullptr) return "<none>";
  if (value->is_string()) return value->as_string();
  if (value->is_bool()) return value->as_bool() ? "true" : "false";
  return "<other>";
}

TEST(AnalyticsConnection, ASignInThatCompletesIsSentOnceTheAccountIsCounted) {
  AnalyticsApplication application;
  application.set_up();
  // The password sign-in command remembers its method before it asks the daemon.
  analytics::with(application.app(),
                  [](orlume::analytics::Analytics& state) { state.remember_sign_in("password", false); });
  // The account moves from signed_out to signed_in, which is the completed sign-in. The game is
  // complete from its first state, so no download event joins the list checked below.
  auto connected = application.connect({.accounts = {account("signed_out"), account("signed_in", "user_1")},
                                        .libraries = {library("complete", true)}});
  ASSERT_TRUE(connected.ok) << connected.json << " call " << connected.call << " " << connected.webview;
  // The states arrive from another process, so onboarding for user_1 must wait until that account
  // is the current one.
  ASSERT_TRUE(application.eventually([&] {
    return analytics::shared_of(application.app())->with([](orlume::analytics::Analytics& state) {
      return state.account_id == "user_1";
    });
  }));
  // Onboarding reports an adult: what was held is released.
  analytics::with(application.app(), [](orlume::analytics::Analytics& state) {
    state.onboarding("user_1", orlume::analytics::AgeBand::adult);
  });
  ASSERT_TRUE(application.eventually([&] { return application.received("sign_in_completed").has_value(); }));
  // Comparing the whole list also proves that nothing was sent twice and that app_opened kept its
  // place in front.
  EXPECT_EQ(application.received_names(), (std::vector<std::string>{"app_opened", "sign_in_completed"}));
  // The account state carries no method; the value comes from the remember_sign_in call made
  // before connecting.
  EXPECT_EQ(text_of(*application.received("sign_in_completed"), "method"), "password");
  EXPECT_EQ(text_of(*application.received("sign_in_completed"), "signed_in"), "true");
}

TEST(AnalyticsConnection, ADownloadTheDaemonReportsStartsAndCompletes) {
  AnalyticsApplication application;
  application.set_up();
  application.sign_in_adult();
  auto connected = application.connect({.accounts = {account("signed_in", "user_1")}, .libraries = kInstall});
  ASSERT_TRUE(connected.ok) << connected.json << " call " << connected.call << " " << connected.webview;
  ASSERT_TRUE(application.eventually([&] { return application.received("download_completed").has_value(); }));

  // queued and downloading are two states of one download, yet download_started appears once.
  EXPECT_EQ(application.received_names(),
            (std::vector<std::string>{"app_opened", "download_started", "download_completed"}));
  const auto started = *application.received("download_started");
  EXPECT_EQ(text_of(started, "game_id"), "game_lantern");
  EXPECT_EQ(text_of(started, "kind"), "install");
  EXPECT_EQ(text_of(started, "automatic"), "true");
  EXPECT_EQ(text_of(*application.received("download_completed"), "kind"), "install");
  // One installation, one id, every event stamped for this surface.
  for (const auto& event : application.received_events()) {
    EXPECT_EQ(event.find("distinct_id")->as_string(),
              application.received_events().front().find("distinct_id")->as_string());
    EXPECT_EQ(text_of(event, "platform"), "macos");
  }
}

TEST(AnalyticsConnection, AnAccountThatTurnedSharingOffSendsNothing) {
  AnalyticsApplication application;
  application.set_up();
  analytics::with(application.app(), [](orlume::analytics::Analytics& state) {
    state.account(orlume::analytics::AccountStatus::signed_in, "user_1");
  });
  // The opt-out is taken while no age band is known yet: the answer says not eligible but already
  // holds the choice.
  auto answer = application.headless.call("desktop_analytics_preference", R"({"share":false})");
  EXPECT_EQ(answer.json, R"({"eligible":false,"share":false})");
  analytics::with(application.app(), [](orlume::analytics::Analytics& state) {
    state.onboarding("user_1", orlume::analytics::AgeBand::adult);
  });
  // A null share asks without changing anything: onboarding has made the account eligible and the
  // earlier false still stands.
  answer = application.headless.call("desktop_analytics_preference", R"({"share":null})");
  EXPECT_EQ(answer.json, R"({"eligible":true,"share":false})");

  auto connected = application.connect({.accounts = {account("signed_in", "user_1")}, .libraries = kInstall});
  ASSERT_TRUE(connected.ok) << connected.json << " call " << connected.call << " " << connected.webview;
  // The last library state has been followed, and the sender has looked at its queue since.
  ASSERT_TRUE(application.eventually([&] {
    return analytics::shared_of(application.app())->with([](orlume::analytics::Analytics& state) {
      // Waiting for complete keeps the empty endpoint below from meaning only that the states had
      // not arrived.
      auto game = state.seen.find("game_lantern");
      return game != state.seen.end() && game->second.status == orlume::analytics::LibraryStatus::complete;
    });
  }));
  // The count is read after the last state was seen, so the three further idle waits were all made
  // since then.
  const int waits = application.sleeper->idle_waits;
  ASSERT_TRUE(application.eventually([&] { return application.sleeper->idle_waits >= waits + 3; }));
  EXPECT_TRUE(application.endpoint.received().empty());
  // The choice is kept per user id in the state file. The search is for exact text, so it also
  // depends on JSON written without spaces.
  EXPECT_NE(read_file(application.state_file()).find(R"("optedOut":["user_1"])"), std::string::npos);
}

}  // namespace
}  // namespace orlume::native::test
