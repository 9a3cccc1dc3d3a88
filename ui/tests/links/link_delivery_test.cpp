/*
 * Follows a deep link from its arrival to the page. A link comes in through follow_link,
 * open_links or second_launch, waits in a single pending slot of the desktop state, and is
 * announced to the main window by an event that carries no data. The page then calls
 * desktop_take_link, which returns the link as JSON and empties the slot. The tests read the
 * journal for the events and window changes and make that call for the link itself. The backend is
 * pumped once before a link is delivered by hand or taken.
 */
#include "orlume/native/links/delivery.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/headless_application.hpp"
#include "orlume/testing/released_memory.hpp"

namespace orlume::native {
namespace {

namespace entry = platform::headless::entry;

// The headless application with the test thread as its main thread.
struct LinkFixture : test::HeadlessApplication {
  LinkFixture() { backend->pump(); }

  // Checks each link event while counting it: it has to go to "main" with the payload null,
  // because the page fetches the link itself with desktop_take_link.
  std::size_t link_events() const {
    std::size_t count = 0;
    for (const auto& event : journal->all<entry::Event>()) {
      if (event.name == kLinkEvent.name) {
        EXPECT_EQ(event.webview, "main");
        EXPECT_EQ(event.json, "null");
        ++count;
      }
    }
    return count;
  }

  // What the page gets when it takes the link.
  std::string take_link() { return call("desktop_take_link").json; }

  // The starting point is an index into the window entries of all windows, so it must be taken
  // from that unfiltered list. The filter for "main" comes after the index.
  std::vector<std::string> main_changes_since(std::size_t before) const {
    std::vector<std::string> changes;
    auto all = journal->all<entry::Window>();
    for (std::size_t i = before; i < all.size(); ++i) {
      if (all[i].label == "main") changes.push_back(all[i].change);
    }
    return changes;
  }
};

link::Link page(link::Page page) {
  return link::Link{link::Link::Page{page}};
}

TEST(FollowLink, KeepsOnlyTheNewestLinkUntilThePageTakesIt) {
  LinkFixture fixture;
  follow_link(*fixture.app, page(link::Page::inbox));
  follow_link(*fixture.app, link::Link{link::Link::Settings{link::SettingsSection::storage}});
  // Two events but one slot: the settings link replaced the inbox link, so the first take returns
  // settings and the second finds null.
  EXPECT_EQ(fixture.link_events(), 2u);
  EXPECT_EQ(fixture.take_link(), R"({"kind":"settings","section":"storage"})");
  EXPECT_EQ(fixture.take_link(), "null");
}

TEST(FollowLink, BringsAHiddenMinimisedMainWindowForwardBeforeTellingThePage) {
  LinkFixture fixture;
  auto main = fixture.app->window("main");
  ASSERT_TRUE(main.has_value());
  ASSERT_TRUE(main->minimize().has_value());
  ASSERT_TRUE(main->hide().has_value());
  // Both sizes are taken after the window was minimised and hidden, so those two changes are not
  // counted as the work of follow_link.
  const auto before_windows = fixture.journal->all<entry::Window>().size();
  const auto before_entries = fixture.journal->size();

  follow_link(*fixture.app, page(link::Page::sparks));

  EXPECT_EQ(fixture.main_changes_since(before_windows),
            (std::vector<std::string>{"shown", "unminimized", "focused"}));
  auto state = main->state();
  ASSERT_TRUE(state.has_value());
  EXPECT_TRUE(state->visible);
  EXPECT_FALSE(state->minimized);
  // The event comes after the window operations.
  auto entries = fixture.journal->entries();
  // Guards the back() below: there must be at least one new entry, otherwise the last one would
  // date from before the link.
  ASSERT_GT(entries.size(), before_entries);
  EXPECT_EQ(std::get<entry::Event>(entries.back()).name, kLinkEvent.name);
}

TEST(FollowLink, KeepsTheLinkWhenThereIsNoMainWindowYet) {
  // Replaces the application's setup with one that does nothing, so no main window exists when the
  // link arrives.
  test::HeadlessApplication fixture([](const ApplicationState& state) {
    platform::Builder builder = application(state, Launch{});
    builder.setup([](const platform::App&) -> platform::PlatformResult<void> { return {}; });
    return builder;
  });
  fixture.backend->pump();
  follow_link(*fixture.app, page(link::Page::home));
  EXPECT_TRUE(fixture.window_changes().empty());
  // The slot is read directly here and not through the command, so the test must hold the mutex
  // that guards it.
  std::lock_guard lock(fixture.state.desktop->pending_link_mutex);
  EXPECT_EQ(fixture.state.desktop->pending_link, page(link::Page::home));
}

TEST(LaunchLinks, TheFirstDeepLinkAmongTheArgumentsReachesThePage) {
  struct Case {
    const char* why;
    std::vector<std::string> arguments;
    std::string taken;
  } cases[] = {
      {"a text that is no link, then a link",
       {"--background", "orlume-desktop://home"},
       R"({"kind":"page","page":"home"})"},
      {"only the first of two links",
       {"orlume-desktop://home", "orlume-desktop://shop"},
       R"({"kind":"page","page":"home"})"},
      {"a staging link in production, then a link",
       {"orlume-desktop-staging://home", "orlume-desktop://game/x-1"},
       R"({"kind":"game","game":"x-1"})"},
      {"a link of 513 bytes", {"orlume-desktop://game/" + std::string(513 - 22, 'g')}, "null"},
      {"a link with a fragment", {"orlume-desktop://game/x#y"}, "null"},
      {"no arguments", {}, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    LinkFixture fixture;
    open_links(*fixture.app, c.arguments);
    EXPECT_EQ(fixture.link_events(), c.taken == "null" ? 0u : 1u);
    EXPECT_EQ(fixture.take_link(), c.taken);
  }
}

// An invitation link on the command line opens the invitation; the setup then wipes the launch's
// arguments, so no copy of the token outlives the start or is released unwiped.
constexpr std::string_view kInvitationToken = "Qx7Lm2Pz9Vb4Nc6Kd1Rf8Ts3Hw5Jy0Ga2Ue7Io4Ob9A";
// Repeats the token above letter for letter and must be changed together with it, because the
// memory watch looks for kInvitationToken.
constexpr std::string_view kInvitationLink =
    "orlume-desktop://test#token=Qx7Lm2Pz9Vb4Nc6Kd1Rf8Ts3Hw5Jy0Ga2Ue7Io4Ob9A";

TEST(LaunchLinks, AnInvitationLinkAmongTheArgumentsIsWipedOnceTheSetupTookIt) {
  // Declared outside the inner block so that it outlives the application and also sees the buffers
  // freed when the fixture is destroyed.
  orlume::testing::ReleasedMemory watch(kInvitationToken);
  {
    test::HeadlessApplication fixture([](const ApplicationState& state) {
      // Built in place: a list of strings would leave its own copy of the link behind.
      LaunchArguments args;
      // Room for both arguments up front, so the list doesn't grow and move its strings while it
      // is being filled.
      args.reserve(2);
      args.emplace_back("/opt/orlume/Orlume");
      args.emplace_back(kInvitationLink);
      return application(state, Launch{.args = std::move(args), .local_data = std::nullopt});
    });
    fixture.backend->pump();
    const auto taken = fixture.call("desktop_take_link").json;
    // Shows that the link was accepted as an invitation. If it had been dropped, the wiping checks
    // would say nothing about this path.
    EXPECT_NE(taken.find("private_test"), std::string::npos) << taken;
  }
  // Makes the next check meaningful: zero unwiped buffers proves nothing unless the watch saw some
  // released.
  EXPECT_GT(watch.released(), 0u);
  EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the invitation token";
}

TEST(SecondLaunch, BringsTheMainWindowForwardAndHandsItsLinkToThePage) {
  LinkFixture fixture;
  ASSERT_TRUE(fixture.app->window("main")->hide().has_value());
  const auto before = fixture.journal->all<entry::Window>().size();

  second_launch(*fixture.app,
                platform::LaunchRequest{{"/opt/orlume/Orlume", "orlume-desktop://settings/about"}, "/tmp"});

  // The three changes appear twice: once because a second launch shows the window, and once more
  // because following its link does.
  EXPECT_EQ(fixture.main_changes_since(before),
            (std::vector<std::string>{"shown", "unminimized", "focused", "shown", "unminimized", "focused"}));
  EXPECT_EQ(fixture.link_events(), 1u);
  EXPECT_EQ(fixture.take_link(), R"({"kind":"settings","section":"about"})");
}

TEST(SecondLaunch, WithoutLinksOnlyShowsTheMainWindow) {
  // second_launch skips the first argument as the program path, so a link in that place is
  // ignored, while open_links reads its list from the first entry. An empty list must work too and
  // still show the window.
  struct Case {
    const char* why;
    std::vector<std::string> args;
  } cases[] = {
      {"no arguments at all", {}},
      {"the program path alone", {"/opt/orlume/Orlume"}},
      {"the program path is never a link", {"orlume-desktop://home"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    LinkFixture fixture;
    ASSERT_TRUE(fixture.app->window("main")->hide().has_value());
    second_launch(*fixture.app, platform::LaunchRequest{c.args, "/"});
    EXPECT_TRUE(fixture.app->window("main")->state()->visible);
    EXPECT_EQ(fixture.link_events(), 0u);
    EXPECT_EQ(fixture.take_link(), "null");
  }
}

}  // namespace
}  // namespace orlume::native
