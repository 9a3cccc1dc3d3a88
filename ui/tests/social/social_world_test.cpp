// The connection and the social commands against the stand-in daemon's social world, headless: a
// navigation the daemon already held when the connection opened is remembered, not followed, a
// refusal that changed the world is pushed like any other change, and the demo's party sheet over a
// game reaches the page with "main" raised.

#include <gtest/gtest.h>

#include <string>

#include "orlume/native/links/delivery.hpp"
#include "social_application.hpp"

namespace orlume::native::test {
namespace {

namespace entry = platform::headless::entry;

// The demo state with `from` replaced by `to`.
std::string social_state_with(std::string_view from, std::string_view to) {
  std::string state = kSocialState;
  const auto at = state.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) state.replace(at, from.size(), to);
  return state;
}

bool channel_has(SocialApplication& social, std::string_view part) {
  for (const auto& message : social.headless.journal->all<entry::Channel>())
    if (message.json.find(part) != std::string::npos) return true;
  return false;
}

TEST(SocialWorld, ANavigationPendingWhenTheConnectionOpensIsRememberedNotFollowed) {
  SocialApplication social;
  ASSERT_TRUE(
      social
          .connect(social_state_with(
              R"("consent":null)",
              R"("consent":null,"navigation":{"requestId":"navigate-before","link":{"kind":"page","page":"friends"}})"))
          .ok);
  ASSERT_TRUE(social.eventually([&] { return channel_has(social, "navigate-before"); }))
      << "the page received the state that holds it";
  // A later change of the world keeps the navigation in every state pushed: it is still the one
  // remembered at the connection, so it is not followed then either.
  const auto sent = social.headless.call(
      "desktop_social",
      R"({"playerId":"p-demo","action":{"kind":"send_message","playerId":"p-tom","text":"Hi"}})");
  ASSERT_TRUE(sent.ok) << sent.json;
  ASSERT_TRUE(social.eventually([&] { return channel_has(social, R"("text":"Hi")"); }));
  for (const auto& event : social.headless.journal->all<entry::Event>())
    EXPECT_NE(event.name, kLinkEvent.name) << "a navigation from before the connection is not followed";
  EXPECT_FALSE(social.app().state<Desktop>()->pending_link.has_value()) << "nor kept for the page to take";
}

TEST(SocialWorld, TheDemoWorldsPartySheetOverAGameRaisesMainAndReachesThePage) {
  SocialApplication social;
  social.moment_second_ms = 5;  // the moments of the first 70 s within a moment
  ASSERT_TRUE(social.connect().ok);
  ASSERT_TRUE(social.eventually([&] { return channel_has(social, R"("requestId":"present-orbit-party")"); }));
  EXPECT_TRUE(channel_has(
      social,
      R"("presentation":{"requestId":"present-orbit-party","gameId":"game_orbit","sheet":"invite_friends"})"));
  EXPECT_TRUE(social.app().state<Desktop>()->presented_over_game) << "main is raised over the game";
  EXPECT_TRUE(social.app().window("main")->state()->always_on_top);
}

TEST(SocialWorld, ARefusalThatChangedTheWorldIsPushed) {
  SocialApplication social;
  ASSERT_TRUE(
      social
          .connect(social_state_with(
              R"("outbox":[])",
              R"("outbox":[{"id":"outgoing-tom-1","peerId":"p-tom","text":"Rematch?","createdAt":"2026-12-15T21:00:00Z","failure":"retryable"}])"))
          .ok);
  ASSERT_TRUE(social.eventually([&] { return channel_has(social, "outgoing-tom-1"); }));
  const auto removed = social.headless.call(
      "desktop_social", R"({"playerId":"p-demo","action":{"kind":"remove_friend","playerId":"p-tom"}})");
  ASSERT_TRUE(removed.ok) << removed.json;
  const auto retried = social.headless.call(
      "desktop_social", R"({"playerId":"p-demo","action":{"kind":"retry_message","id":"outgoing-tom-1"}})");
  EXPECT_FALSE(retried.ok);
  EXPECT_EQ(retried.json, R"("not_found")");
  EXPECT_TRUE(social.eventually([&] { return channel_has(social, R"("failure":"recipient_unavailable")"); }))
      << "the message marked undeliverable by the refused retry reaches the page";
}

}  // namespace
}  // namespace orlume::native::test
