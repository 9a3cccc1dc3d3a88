/*
 * Runs `validate` on the embedded catalogue with a table of events and compares each refusal word
 * for word, then checks which names `is_window_event` accepts. A row gives its properties as JSON
 * text, which `props` parses before the call, and an empty refusal means the event must pass. The
 * exact messages matter because they also show which check spoke first when an event breaks more
 * than one rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/analytics/validate.hpp"
#include "orlume/core/json/parse.hpp"
#include "support.hpp"

namespace orlume::analytics {
namespace {

using testing::props;

// Builds game ids of an exact length, to stand on both sides of the limit.
std::string letters(std::size_t count) {
  return std::string(count, 'a');
}

struct Case {
  const char* why;
  std::string event;
  // The text of a JSON object. `props` turns text that does not parse into no properties at all,
  // so a slip in a row tests an event without properties instead of reporting the bad JSON.
  std::string properties;
  std::string refusal;  // empty: valid
};

class Validation : public ::testing::TestWithParam<Case> {};

TEST_P(Validation, AcceptsOrRefusesWithTheCatalogueMessage) {
  const Case& c = GetParam();
  // The platform is the same for every row; the refusal of the web-only event depends on it.
  auto outcome = validate(embedded_catalog(), c.event, props(c.properties), "macos");
  if (c.refusal.empty()) {
    // The streamed text is evaluated only when the expectation fails, which is just when there is
    // an error to read.
    EXPECT_TRUE(outcome.has_value()) << c.why << ": " << outcome.error();
  } else {
    // Stops the test here on an accepted event, since the next line reads an error that would not
    // exist.
    ASSERT_FALSE(outcome.has_value()) << c.why;
    EXPECT_EQ(outcome.error(), c.refusal) << c.why;
  }
}

// Rows that look alike differ in one point. A required property given null is an invalid value,
// not a missing one. After "game_", 0 letters fail, 64 pass and 65 fail. Of two undeclared names
// the smaller by bytes is reported: "Alpha" before "zeta", because "A" is 0x41 and "z" is 0x7A,
// although "zeta" comes first in the text. Upper-case hex digits pass in the `code` of
// "game_crashed" but not in its `status`.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Validation,
    ::testing::Values(
        Case{"a game viewed from home", "game_viewed", R"({"game_id":"game_a","source":"home"})", ""},
        Case{"a game viewed from search", "game_viewed", R"({"game_id":"game_a","source":"search"})", ""},
        Case{"a source outside game_source", "game_viewed", R"({"game_id":"game_a","source":"elsewhere"})",
             "game_viewed.source has an invalid value"},
        Case{"a never-send name before the undeclared check", "game_viewed",
             R"({"game_id":"game_a","source":"home","url":"x"})", "game_viewed.url may not be sent"},
        Case{"a stamped name", "play_clicked", R"({"game_id":"game_a","platform":"macos"})",
             "play_clicked.platform may not be sent"},
        Case{"an optional property left out", "play_clicked", R"({"game_id":"game_a"})", ""},
        Case{"an optional boolean given null", "play_clicked", R"({"game_id":"game_a","needs_update":null})",
             "play_clicked.needs_update has an invalid value"},
        Case{"a screen of the list", "$screen", R"({"$screen_name":"library"})", ""},
        Case{"a screen outside the list", "$screen", R"({"$screen_name":"attic"})",
             "$screen.$screen_name has an invalid value"},
        Case{"a required property missing", "$screen", "{}", "$screen.$screen_name is required"},
        Case{"a required property given null is present", "$screen", R"({"$screen_name":null})",
             "$screen.$screen_name has an invalid value"},
        Case{"a code with a capital first letter", "error_shown",
             R"({"area":"app","code":"Timeout","recoverable":true})",
             "error_shown.code has an invalid value"},
        Case{"a lower-case code", "error_shown", R"({"area":"app","code":"timeout","recoverable":true})", ""},
        Case{"a game id with nothing after the prefix", "download_started",
             R"({"game_id":"game_","kind":"install","automatic":true})",
             "download_started.game_id has an invalid value"},
        Case{"a game id of 64 letters", "download_started",
             R"({"game_id":"game_)" + letters(64) + R"(","kind":"install","automatic":true})", ""},
        Case{"a game id of 65 letters", "download_started",
             R"({"game_id":"game_)" + letters(65) + R"(","kind":"install","automatic":true})",
             "download_started.game_id has an invalid value"},
        Case{"a web-only event", "$pageview", R"({"$pathname":"/"})", "$pageview may not be sent from macos"},
        Case{"an event the catalogue does not declare", "made_up", R"({"game_id":"game_a"})",
             "made_up is not in the catalog"},
        Case{"the first undeclared name by bytes", "spin_clicked",
             R"({"game_id":"game_a","zeta":"1","Alpha":"1"})", "spin_clicked.Alpha is not declared"},
        Case{"a boolean given as text", "game_saved", R"({"game_id":"game_a","saved":"true"})",
             "game_saved.saved has an invalid value"},
        Case{"a text given as a number", "chat_opened", R"({"kind":1})",
             "chat_opened.kind has an invalid value"},
        Case{"an event without properties and none given", "party_created", "{}", ""},
        Case{"an event without properties given one", "party_created", R"({"size":"2"})",
             "party_created.size is not declared"},
        Case{"signed_out is in the catalogue", "signed_out", "{}", ""},
        Case{"an exit code in upper-case hex", "game_crashed",
             R"({"game_id":"game_a","status":"exit_code_0xc0000005","code":"0xC0000005"})", ""},
        Case{"an exit status in upper-case hex", "game_crashed",
             R"({"game_id":"game_a","status":"exit_code_0xC0000005"})",
             "game_crashed.status has an invalid value"}),
    [](const auto& info) { return std::to_string(info.index); });

// Both calls pass the same event and no properties, so the platform alone decides, and the refusal
// must quote it as given.
TEST(Validation, KeepsThePlatformTextInTheSurfaceMessage) {
  auto outcome = validate(embedded_catalog(), "app_updated", {}, "linux");
  ASSERT_FALSE(outcome.has_value());
  EXPECT_EQ(outcome.error(), "app_updated may not be sent from linux");
  EXPECT_TRUE(validate(embedded_catalog(), "app_updated", {}, "macos").has_value());
}

// The list is separate from the catalogue: an event that `validate` accepts is not thereby a
// window event.
TEST(WindowEvents, AllowTheTenPageEventsOnly) {
  for (auto name : {"$screen", "game_viewed", "chat_opened", "error_shown", "spin_clicked", "spin_follow_up",
                    "search_performed", "platform_browsed", "friend_request_sent", "onboarding_completed"}) {
    EXPECT_TRUE(is_window_event(name)) << name;
  }
  // "signed_out" and "play_clicked" are valid events in the table above and still refused here.
  // "$Screen" shows that case counts, and the empty name matches nothing.
  for (auto name : {"signed_out", "$pageview", "app_opened", "play_clicked", "$Screen", ""}) {
    EXPECT_FALSE(is_window_event(name)) << name;
  }
}

}  // namespace
}  // namespace orlume::analytics
