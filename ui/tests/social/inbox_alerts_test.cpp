// Inbox alerts end to end: the stand-in daemon's friend answers a direct message a moment later,
// the pushed state's inbox changes, and the application fetches the first inbox page and posts a
// desktop notification for the new message, its title plain text, only while the
// main window is in the background and notifications are on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/native/social/observe_social.hpp"
#include "social_application.hpp"

namespace orlume::native::test {
namespace {

namespace entry = platform::headless::entry;

constexpr std::string_view kInboxPage = R"("action":{"kind":"notifications","cursor":null})";

class InboxAlerts : public ::testing::Test {
 protected:
  // Waits until the alert task has fetched inbox page number `pages` and finished with it: it
  // holds the tracker's lock from before its request until after its notifications.
  void wait_for_alert_task(std::size_t pages) {
    auto& alerts = *social.app().state<integration::InboxAlerts>();
    EXPECT_TRUE(social.eventually([&] {
      return social.requests_containing(kInboxPage) >= pages && !alerts.tracker_lock.is_locked();
    })) << "inbox page "
        << pages;
  }

  // Sends Tom a message; Tom writes back a moment later, which raises the inbox.
  void message_tom(std::size_t pages_after) {
    auto sent = social.headless.call(
        "desktop_social",
        R"({"playerId":"p-demo","action":{"kind":"send_message","playerId":"p-tom","text":"Play tonight?"}})");
    EXPECT_TRUE(sent.ok) << sent.json;
    wait_for_alert_task(pages_after);
  }

  std::vector<entry::Notified> notified() const { return social.headless.journal->all<entry::Notified>(); }

  SocialApplication social;
};

TEST_F(InboxAlerts, ANewMessageIsAnnouncedOnceOnlyInTheBackgroundWithNotificationsOn) {
  social.headless.backend->set_focus("main", true);
  ASSERT_TRUE(social.connect().ok);
  wait_for_alert_task(1);  // the first page is the baseline

  message_tom(2);
  EXPECT_TRUE(notified().empty()) << "main has the focus: recorded, not announced";

  social.headless.backend->set_focus("main", false);
  social.headless.backend->pump();
  social.preference().on = false;
  message_tom(3);
  EXPECT_TRUE(notified().empty()) << "notifications are off: recorded, not announced";

  social.preference().on = true;
  message_tom(4);
  const std::vector<entry::Notified> expected = {
      {"Tom & <Jerry> sent you a message", "Open Orlume Games to answer."}};
  EXPECT_EQ(notified(), expected) << "one notification, for the newest message only";
}

TEST(NotificationText, KeepsPlainTextSpacesControlCharactersAndCapsTheLength) {
  struct Case {
    const char* why;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "Mira sent you a message", "Mira sent you a message"},
      {"markup characters stay as written: a title is plain text", R"(<b>"Kit" & 'Co'</b>)",
       R"(<b>"Kit" & 'Co'</b>)"},
      {"an apostrophe in a game's name", "Baldur's Gate is ready to play", "Baldur's Gate is ready to play"},
      {"control characters become spaces",
       "A\nB\tC\x7f"
       "D\xc2\x85"
       "E\x07",
       "A B C D E "},
      {"other characters pass", "Zoë 🎮", "Zoë 🎮"},
      {"the cap counts characters, not bytes", std::string(199, 'a') + "éé", std::string(199, 'a') + "é…"},
      {"exactly the cap", std::string(200, 'b'), std::string(200, 'b')},
  };
  for (const Case& c : cases) EXPECT_EQ(integration::notification_text(c.text), c.shown) << c.why;
}

}  // namespace
}  // namespace orlume::native::test
