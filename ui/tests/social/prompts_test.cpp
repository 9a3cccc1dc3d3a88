// The daemon's prompts as the connection's forwarding task meets them, on the headless backend: a
// consent or party prompt raises "main" above a game once per request id, and a navigation prompt
// is followed once per request id, except the one already pending when the connection opens.

#include "orlume/native/social/prompts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orlume/native/links/delivery.hpp"
#include "orlume/testing/headless_application.hpp"

namespace orlume::native::social {
namespace {

namespace entry = platform::headless::entry;
using orlume::auth::social::Snapshot;

// The headless application with the test thread as its main thread.
struct PromptFixture : test::HeadlessApplication {
  // Handles whatever start-up left queued, so a test begins with a settled window.
  PromptFixture() { backend->pump(); }

  // True only while the window is on top and the desktop state also records that it was put there
  // over a game.
  bool raised() const {
    return app->window("main")->state()->always_on_top && state.desktop->presented_over_game;
  }

  // The player switches to another window: the raise ends.
  void lose_focus() {
    // The focus change takes effect through the event loop, so without the pump a test would still
    // see the old state.
    backend->set_focus("main", false);
    backend->pump();
  }

  // Counts link announcements over the fixture's whole life. Together with take_link() it
  // separates a link that was announced from one that is merely waiting.
  std::size_t link_events() const {
    std::size_t count = 0;
    for (const auto& event : journal->all<entry::Event>()) count += event.name == kLinkEvent.name ? 1 : 0;
    return count;
  }

  // Taking a link also removes it, so a second call answers "null" until another link arrives.
  std::string take_link() { return call("desktop_take_link").json; }
};

Snapshot with_consent(std::string id) {
  Snapshot state;
  state.consent = orlume::auth::social::consent::ConsentPresentation{
      .request_id = std::move(id), .game_id = "game_orbit", .game_name = "Orbit"};
  return state;
}

Snapshot with_party_prompt(std::string id) {
  Snapshot state;
  state.presentation =
      orlume::auth::social::presentation::PartyPresentation{.request_id = std::move(id), .game_id = "g"};
  return state;
}

Snapshot with_navigation(std::string id, link::Link to) {
  Snapshot state;
  state.navigation = orlume::auth::social::navigation::Navigation{std::move(id), std::move(to)};
  return state;
}

link::Link page(link::Page page) {
  return link::Link{link::Link::Page{page}};
}

// One id is remembered for both kinds of prompt, and the consent prompt supplies it when both are
// present. The ids met here run consent-1, party-1, consent-1: each differs from the one before
// it, so each raises main.
TEST(SocialPrompts, AConsentPromptCountsOverAPartyPromptAndEachNewIdRaisesMainOnce) {
  PromptFixture fixture;
  Prompts prompts;
  prompts.first(*fixture.app, Snapshot{});
  EXPECT_FALSE(fixture.raised()) << "no prompt, no raise";

  Snapshot both = with_consent("consent-1");
  both.presentation = with_party_prompt("party-1").presentation;
  prompts.next(*fixture.app, both);
  EXPECT_TRUE(fixture.raised()) << "the consent prompt's id is new";
  fixture.lose_focus();
  EXPECT_FALSE(fixture.raised()) << "losing the focus ends the raise";

  // The raise has to be ended first, as above; otherwise a repeated raise could not be told from
  // the one still in force.
  for (int i = 0; i < 10; ++i) prompts.next(*fixture.app, both);
  EXPECT_FALSE(fixture.raised()) << "the same id in ten states raises nothing again";
  // If an empty state cleared the remembered id, a prompt that vanished for one state and returned
  // would raise main a second time.
  prompts.next(*fixture.app, Snapshot{});
  EXPECT_FALSE(fixture.raised()) << "a state without a prompt keeps the remembered id";

  prompts.next(*fixture.app, with_party_prompt("party-1"));
  EXPECT_TRUE(fixture.raised()) << "with the consent prompt gone, the party prompt's id differs";
  fixture.lose_focus();
  prompts.next(*fixture.app, with_consent("consent-1"));
  EXPECT_TRUE(fixture.raised()) << "a prompt that comes back after another one counts as new";
}

TEST(SocialPrompts, MainStaysAboveUntilItLosesTheFocusOrIsClosed) {
  PromptFixture fixture;
  Prompts prompts;
  // Unlike a navigation prompt, a consent or party prompt found by first() is acted on at once, as
  // the player still has to answer it.
  prompts.first(*fixture.app, with_party_prompt("p-1"));
  EXPECT_TRUE(fixture.raised()) << "a party prompt pending when the connection opens raises main";
  fixture.backend->set_focus("main", true);
  fixture.backend->pump();
  EXPECT_TRUE(fixture.raised()) << "gaining the focus keeps it above";
  fixture.lose_focus();
  EXPECT_FALSE(fixture.raised());

  // A new id is needed here, since "p-1" is remembered and would not raise main again.
  prompts.next(*fixture.app, with_party_prompt("p-2"));
  EXPECT_TRUE(fixture.raised());
  fixture.backend->user_closes("main");
  fixture.backend->pump();
  EXPECT_FALSE(fixture.raised()) << "closing main ends the raise";
}

// first() only remembers the pending id. The state without a prompt does not forget it, so "7"
// stays unfollowed even when it returns with a different link.
TEST(SocialPrompts, ANavigationPromptIsFollowedOncePerNewIdButNotWhenPendingAtConnection) {
  PromptFixture fixture;
  Prompts prompts;
  prompts.first(*fixture.app, with_navigation("7", page(link::Page::friends)));
  prompts.next(*fixture.app, with_navigation("7", page(link::Page::friends)));
  prompts.next(*fixture.app, Snapshot{});
  prompts.next(*fixture.app, with_navigation("7", page(link::Page::inbox)));
  EXPECT_EQ(fixture.link_events(), 0u) << "pending when connected: remembered, never followed";
  EXPECT_EQ(fixture.take_link(), "null");

  prompts.next(*fixture.app, with_navigation("8", link::Link{link::Link::Conversation{"p-17"}}));
  // The id decides, not the link: "8" now points to the party page, yet the conversation from the
  // first "8" is what take_link() must return.
  prompts.next(*fixture.app, with_navigation("8", page(link::Page::party)));
  EXPECT_EQ(fixture.link_events(), 1u) << "a repeated id is not followed again, even with another link";
  EXPECT_EQ(fixture.take_link(), R"({"kind":"conversation","playerId":"p-17"})");
  EXPECT_FALSE(fixture.raised()) << "a navigation prompt does not raise main above a game";
}

// With nothing pending at connection there is no id to hold back, so even the very first prompt
// seen by next() is followed.
TEST(SocialPrompts, AConnectionWithoutANavigationPromptFollowsTheFirstOne) {
  PromptFixture fixture;
  Prompts prompts;
  prompts.first(*fixture.app, Snapshot{});
  prompts.next(*fixture.app, with_navigation("1", page(link::Page::party)));
  EXPECT_EQ(fixture.link_events(), 1u);
  EXPECT_EQ(fixture.take_link(), R"({"kind":"page","page":"party"})");
}

}  // namespace
}  // namespace orlume::native::social
