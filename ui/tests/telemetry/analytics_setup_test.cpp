// Analytics set-up as start-up runs it: the launch source, the state file in the control
// directory (a damaged one is replaced), the sender posting to the batch endpoint, and the
// self-update's ready hook.

#include <gtest/gtest.h>

#include "analytics_application.hpp"
#include "orlume/analytics/saved.hpp"
#include "orlume/context/product.hpp"
#include "orlume/core/json/record.hpp"

namespace orlume::native::test {
namespace {

// The two arguments are searched differently: --background counts at any position, element 0
// included, while a link counts only after the program path. That makes a lone link an icon start
// but a lone --background an autostart, and an empty list has to be handled as well.
TEST(LaunchSource, FollowsTheBackgroundArgumentThenADeepLinkThenTheIcon) {
  const std::string link = "orlume-desktop://game/lantern-keeper";
  struct Case {
    std::vector<std::string> args;
    std::string_view expected;
    std::string why;
  } cases[] = {
      {{"Orlume"}, "icon", "no arguments"},
      {{"Orlume", "--background"}, "autostart", "started by the login item"},
      {{"Orlume", link, "--background"}, "autostart", "--background wins over a link anywhere"},
      {{"--background"}, "autostart", "even as the program path"},
      {{"Orlume", link}, "link", "a deep link after the program path"},
      {{link}, "icon", "the program path is never a link"},
      {{"Orlume", "--background2"}, "icon", "only the exact argument counts"},
      {{"Orlume", "https://orlume.games/game/lantern-keeper"}, "icon", "a web address is no deep link"},
      {{"Orlume", "orlume-desktop-staging://game/lantern-keeper"},
       "icon",
       "a staging link is not production's"},
      {{}, "icon", "no program path at all"},
  };
  for (const auto& c : cases) EXPECT_EQ(analytics::launch_source(c.args), c.expected) << c.why;
}

// Start-up records app_opened before any account is known, so the event is held until
// sign_in_adult releases it; only then does the endpoint see a request.
TEST(AnalyticsSetup, PostsTheHeldStartEventInABatchOfThePartsShape) {
  AnalyticsApplication application;
  application.set_up({"Orlume", "--background"});
  application.sign_in_adult();
  ASSERT_TRUE(application.eventually([&] { return !application.endpoint.received().empty(); }));

  const Received request = application.endpoint.received().front();
  EXPECT_EQ(request.request_line, "POST /batch/ HTTP/1.1");
  // Header names are looked up in lower case, and at throws when one is absent.
  EXPECT_EQ(request.headers.at("content-type"), "application/json");
  auto body = json::parse(request.body);
  ASSERT_TRUE(body.has_value());
  // Size and positions are both pinned: the body has exactly api_key and batch, in that order.
  ASSERT_EQ(body->as_object().size(), 2u);
  EXPECT_EQ(body->as_object()[0].key, "api_key");
  EXPECT_EQ(body->as_object()[0].value.as_string(), kProjectKey);
  EXPECT_EQ(body->as_object()[1].key, "batch");

  auto opened = application.received("app_opened");
  ASSERT_TRUE(opened.has_value());
  std::vector<std::string> keys;
  for (const auto& member : opened->as_object()) keys.push_back(member.key);
  // Member order counts here too, since the keys are gathered in the order they stand in the
  // event.
  EXPECT_EQ(keys, (std::vector<std::string>{"event", "distinct_id", "properties", "timestamp"}));
  const json::Value& properties = *opened->find("properties");
  EXPECT_EQ(properties.find("launch_source")->as_string(), "autostart");
  EXPECT_EQ(properties.find("platform")->as_string(), "macos");
  EXPECT_EQ(properties.find("environment")->as_string(), "production");
  EXPECT_EQ(properties.find("app_version")->as_string(), context::product::kVersion);
  EXPECT_EQ(properties.find("$lib")->as_string(), "orlume-desktop");
  EXPECT_EQ(opened->find("distinct_id")->as_string().size(), 43u);
  // The anonymous id drawn for the first event is in the state file of the control directory.
  auto saved = json::read_text<orlume::analytics::Saved>(read_file(application.state_file()));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->installation, opened->find("distinct_id")->as_string());
}

TEST(AnalyticsSetup, ReplacesADamagedStateFileAndGoesOn) {
  // Where a content still names user_1 under optedOut, accepting it in part would keep that
  // account's events back, so a partial reading would show as a missing app_opened.
  struct Case {
    std::string content;
    std::string why;
  } cases[] = {
      {"", "an empty file"},
      {"not json", "not JSON"},
      {R"({"optedOut":["user_1"],"dayEvents":"3"})", "one member of the wrong type discards the whole file"},
      {R"({"optedOut":["user_1"],"installation":"a","installation":"b"})", "a duplicated member"},
      {R"({"optedOut":["user_1"]} x)", "something after the object"},
      {std::string(R"({"optedOut":["user_1"],"appVersion":")") + std::string(300, '\xff') + "\"}",
       "invalid UTF-8"},
  };
  for (const auto& c : cases) {
    // A new application per case keeps the states apart, and the file has to be in place before
    // set_up reads it.
    AnalyticsApplication application;
    write_file(application.state_file(), c.content);
    application.set_up();
    // Rewritten at once as a fresh state of this version.
    auto saved = json::read_text<orlume::analytics::Saved>(read_file(application.state_file()));
    ASSERT_TRUE(saved.has_value()) << c.why;
    // The whole record is compared, so apart from app_version each field must be at its default.
    // That includes installation: app_opened is still held here and no anonymous id has been
    // saved.
    EXPECT_EQ(*saved, (orlume::analytics::Saved{.app_version = std::string(context::product::kVersion)}))
        << c.why;
    // The account the damaged file listed as opted out is counted: nothing of the file was kept.
    application.sign_in_adult();
    EXPECT_TRUE(application.eventually([&] { return application.received("app_opened").has_value(); }))
        << c.why;
  }
}

TEST(AnalyticsSetup, MakesAMissingControlDirectoryPrivatelyAndSavesAtOnce) {
  AnalyticsApplication application;
  // With the parent gone as well, set_up has two directory levels to create.
  fs::remove_all(application.control_directory().parent_path());
  application.set_up();
  // The comparison is exact: a single permission bit for group or others, as in 0750, would fail
  // it.
  EXPECT_EQ(fs::status(application.control_directory()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(application.control_directory().parent_path()).permissions(), fs::perms::owner_all);
  auto saved = json::read_text<orlume::analytics::Saved>(read_file(application.state_file()));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->app_version, context::product::kVersion);
}

TEST(AnalyticsSetup, WithAFolderInPlaceOfTheStateFileKeepsTheStateInMemory) {
  AnalyticsApplication application;
  // A directory at the file's path can be neither read nor replaced as a file, so loading and
  // saving both fail. Events must still be sent, and the folder must still be there at the end.
  fs::create_directory(application.state_file());
  application.set_up();
  application.sign_in_adult();
  EXPECT_TRUE(application.eventually([&] { return application.received("app_opened").has_value(); }));
  EXPECT_TRUE(fs::is_directory(application.state_file()));
}

TEST(AnalyticsSetup, TheUpdateReadyHookRecordsAppUpdateReady) {
  AnalyticsApplication application;
  application.set_up();
  // The application owns the slot; the hook shares the runtime's lifetime, which outlasts the test.
  auto hook = analytics::update_ready_hook(std::shared_ptr<const analytics::Slot>(
      application.headless.state.runtime, application.app().state<analytics::Slot>()));
  // Signing in releases the held app_opened, and the hook records after that, which gives the
  // order checked below.
  application.sign_in_adult();
  hook("1.0.15");
  ASSERT_TRUE(application.eventually([&] { return application.received("app_update_ready").has_value(); }));
  EXPECT_EQ(application.received_names(), (std::vector<std::string>{"app_opened", "app_update_ready"}));
}

platform::Builder without_analytics_slot(const ApplicationState& state) {
  // Only the copy loses its slot; the caller's state is left as it was.
  ApplicationState bare = state;
  bare.analytics.reset();
  return application(bare, Launch{});
}

TEST(AnalyticsSetup, WithoutTheSlotAnalyticsStaysOffAndTheCommandsStillAnswer) {
  // The application is built by the function above, so setup finds no slot to fill and shared_of
  // gives null.
  HeadlessApplication plain(&without_analytics_slot);
  analytics::setup(*plain.app, std::vector<std::string>{"Orlume"});
  EXPECT_EQ(analytics::shared_of(*plain.app), nullptr);
  // Sharing is asked for but there is no state to keep the choice in, so the answer is ineligible
  // and false instead of an error.
  auto answer = plain.call("desktop_analytics_preference", R"({"share":true})");
  EXPECT_EQ(answer.json, R"({"eligible":false,"share":false})");
  auto hook = analytics::update_ready_hook(std::make_shared<analytics::Slot>());
  hook("1.0.15");  // nothing to record into, nothing happens
}

}  // namespace
}  // namespace orlume::native::test
