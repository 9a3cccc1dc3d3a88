/*
 * Calls desktop_open_website on the headless application and checks two things: the JSON answer
 * and the addresses the journal recorded as opened. A test gives the destination as raw JSON,
 * open_args wraps it into the argument object, and opened reads back what was really opened. An
 * accepted destination answers null and records one address; a refused one answers either an
 * object with code, message and reason or a plain JSON string, and records none. The table tests
 * build a new application for each row, so a record from one row can't satisfy or spoil the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/environment/settings.hpp"
#include "orlume/native/links/website_commands.hpp"
#include "orlume/testing/headless_application.hpp"

namespace orlume::native {
namespace {

namespace entry = platform::headless::entry;

std::string website() {
  return environment::built_in_settings().production.website_origin;
}

// Returns a list rather than the last address, so a comparison also fails when a command opens the
// same page twice.
std::vector<std::string> opened(const test::HeadlessApplication& fixture) {
  std::vector<std::string> urls;
  for (const auto& o : fixture.journal->all<entry::Opened>()) urls.push_back(o.url);
  return urls;
}

// The destination goes in unquoted because it is already JSON. A bare name must bring its own
// quotes: "privacy" with quotes gives {"destination":"privacy"}, and the same helper can pass
// null, 5 or an array.
std::string open_args(std::string destination) {
  return R"({"destination":)" + destination + "}";
}

TEST(OpenWebsite, OpensTheDestinationsAddressAndAnswersNull) {
  const std::string privacy = website() + "/privacy";
  // A destination without members has two accepted spellings, the bare name and an object holding
  // null, and both give the same address. In the game row the colon of abc:def becomes %3A in the
  // path, and comments set to true adds the fragment #comments-title.
  struct Case {
    const char* destination;
    std::string url;
  } cases[] = {
      {R"("privacy")", privacy},
      {R"({"privacy":null})", privacy},
      {R"({"mod":{}})", website() + "/mods"},
      {R"({"game":{"gameId":"abc:def","comments":true}})", website() + "/games/abc%3Adef#comments-title"},
  };
  for (const auto& c : cases) {
    test::HeadlessApplication fixture;
    auto answer = fixture.call("desktop_open_website", open_args(c.destination));
    EXPECT_TRUE(answer.ok) << c.destination;
    EXPECT_EQ(answer.json, "null") << c.destination;
    EXPECT_EQ(opened(fixture), std::vector<std::string>{c.url}) << c.destination;
  }
}

TEST(OpenWebsite, RefusesAValueThatNamesNoDestinationWithTheInvalidArgsObject) {
  // The refusal lists the names in this order and the whole reason is compared, so a destination
  // that is added, renamed or moved changes this text too.
  std::string all_names =
      "`remix_agent`, `games`, `account`, `support`, `account_deletion`, `learn_sparks`, `privacy`, `terms`, "
      "`refunds`, `parents_guide`, `community_standards`, `password_reset`, `connected_apps`, `mods_notice`, "
      "`download`, `jam_rules`, `jam`, `mod`, `game`, `developers`, `brandFile`, `geist`, `engine_brand`, "
      "`brand_kit`, `share_image`, `press_email`, `data_request`, `orlume_engine`, `inventory`, `build`, "
      "`ai_notice`, `engineCreate`";
  // The rows separate the shape of the value from its name and its members. {"privacy":{}} is
  // refused although {"privacy":null} is accepted, and Privacy with a capital is an unknown name.
  struct Case {
    const char* why;
    const char* destination;
    std::string reason;
  } cases[] = {
      {"a member-less destination with an empty object", R"({"privacy":{}})",
       "invalid type: map, expected unit variant Destination::Privacy"},
      {"a destination with members as a bare name", R"("jam")",
       "invalid type: unit variant, expected struct variant Destination::Jam"},
      {"an unknown name", R"("nowhere")", "unknown variant `nowhere`, expected one of " + all_names},
      {"an unknown name as a key", R"({"Privacy":null})",
       "unknown variant `Privacy`, expected one of " + all_names},
      {"an object with two members", R"({"terms":null,"privacy":null})",
       "invalid value: map, expected map with a single key"},
      {"an object with no member", R"({})", "invalid value: map, expected map with a single key"},
      {"null", "null", "invalid type: null, expected string or map"},
      {"a number", "5", "invalid type: integer `5`, expected string or map"},
      {"an array", R"(["privacy"])", "invalid type: sequence, expected string or map"},
      {"a missing member", R"({"game":{"gameId":"a"}})", "missing field `comments`"},
      {"a mistyped member", R"({"game":{"gameId":"a","comments":"yes"}})",
       "invalid type: string \"yes\", expected a boolean"},
      {"an unknown member", R"({"remix_agent":{"agent":"claude","prompt":"p","app":"x"}})",
       "unknown field `app`, expected `agent` or `prompt`"},
      {"a slug that is a number", R"({"jam":{"slug":5}})", "invalid type: integer `5`, expected a string"},
      {"a body that is not an object", R"({"jam":"spring"})",
       "invalid type: string \"spring\", expected struct variant Destination::Jam"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::HeadlessApplication fixture;
    auto answer = fixture.call("desktop_open_website", open_args(c.destination));
    EXPECT_FALSE(answer.ok);
    // Parsed back into the struct so that a failure shows the differing reason. The ASSERT stops
    // the test before an answer that isn't such an object is dereferenced.
    auto error = json::read_text<InvalidDestination>(answer.json);
    ASSERT_TRUE(error.has_value()) << answer.json;
    // The command puts the argument's name in front, so the reason for 5 reads "destination:
    // invalid type: integer `5`, expected string or map".
    EXPECT_EQ(*error, (InvalidDestination{.reason = "destination: " + c.reason}));
    EXPECT_TRUE(opened(fixture).empty());
  }
}

TEST(OpenWebsite, WritesTheInvalidArgsObjectWithCodeMessageAndReasonInThatOrder) {
  test::HeadlessApplication fixture;
  auto answer = fixture.call("desktop_open_website", open_args(R"({"privacy":{}})"));
  // Compared as text because the parsed comparison in the test above can't see the order of the
  // members.
  EXPECT_EQ(
      answer.json,
      "{\"code\":\"invalid_args\",\"message\":\"This page isn\u2019t available\",\"reason\":\"destination: "
      "invalid type: map, expected unit variant Destination::Privacy\"}");
}

TEST(OpenWebsite, RefusesPageValuesWithTheirTextsAndOpensNothing) {
  struct Case {
    const char* destination;
    std::string text;
  } cases[] = {
      {R"({"jam":{"slug":"Spring"}})", "This jam page isn\u2019t available"},
      {R"({"mod":{"slug":"a_b"}})", "This mod page isn\u2019t available"},
      {R"({"game":{"gameId":"-abc","comments":false}})", "This game page isn\u2019t available"},
      {R"({"brandFile":{"path":"logo.gif"}})", "This file isn\u2019t in the brand kit"},
      {R"({"remix_agent":{"agent":"claude","prompt":""}})", "Invalid remix prompt"},
      {R"({"remix_agent":{"agent":"CLAUDE","prompt":"p"}})", "Unknown remix app"},
      {R"({"engineCreate":{"prompt":"a\u0000b"}})", "This idea can\u2019t be opened in Orlume Engine"},
  };
  for (const auto& c : cases) {
    test::HeadlessApplication fixture;
    auto answer = fixture.call("desktop_open_website", open_args(c.destination));
    EXPECT_FALSE(answer.ok) << c.destination;
    EXPECT_EQ(answer.json, "\"" + c.text + "\"") << c.destination;
    EXPECT_TRUE(opened(fixture).empty()) << c.destination;
  }
}

TEST(OpenWebsite, AnswersCouldNotOpenYourBrowserWhenTheOpenerFails) {
  test::HeadlessApplication fixture;
  fixture.backend->set_opener_fails(true);
  // One website page and one app link, since both have to report a failed opener with the same
  // sentence.
  for (const char* destination : {R"("terms")", R"({"remix_agent":{"agent":"codex","prompt":"p"}})"}) {
    auto answer = fixture.call("desktop_open_website", open_args(destination));
    EXPECT_FALSE(answer.ok) << destination;
    EXPECT_EQ(answer.json, R"("Could not open your browser")") << destination;
  }
  // Checked once after both calls: a failed opening leaves no Opened entry.
  EXPECT_TRUE(opened(fixture).empty());
}

TEST(OpenWebsite, NeedsTheDestinationArgument) {
  test::HeadlessApplication fixture;
  auto answer = fixture.call("desktop_open_website", "{}");
  EXPECT_FALSE(answer.ok);
  // A missing argument is answered with a JSON string naming the key and the command, unlike a
  // present but unreadable destination, which gets the object with a reason.
  EXPECT_EQ(
      answer.json,
      R"("invalid args `destination` for command `desktop_open_website`: command desktop_open_website missing required key destination")");
  EXPECT_TRUE(opened(fixture).empty());
}

}  // namespace
}  // namespace orlume::native
