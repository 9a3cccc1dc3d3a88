// Page reports through the application's real wiring: `orlume-probe invoke desktop_report_error`
// with crash reporting pointed at the loopback endpoint.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "fake_endpoint.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/crash/envelope.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "vendor_parser.hpp"

namespace orlume::crash {
namespace {

using namespace std::chrono_literals;
using testing::FakeEndpoint;

// The probe's printed lines, with crash reports sent to `dsn`.
std::string invoke(const std::string& dsn, const std::string& args_json) {
  // The DSN goes in through the environment, so the probe process sets up its own reporting and
  // the test touches none of its internals.
  orlume::testing::ProbeOptions options;
  options.environment = {{"ORLUME_PROBE_CRASH_DSN", dsn}};
  return orlume::testing::probe({"invoke", "desktop_report_error", args_json}, options).out;
}

// The length is the payload's size in bytes and leaves out the closing newline.
std::string event_item(const std::string& payload) {
  return R"({"type":"event","length":)" + std::to_string(payload.size()) + "}\n" + payload + "\n";
}

// The page's envelope as the argument JSON of the command.
std::string envelope_argument(const std::string& envelope) {
  // An envelope contains quotes and newlines, so it is written as a JSON string to get the escapes
  // right. If writing fails, null keeps the argument valid JSON.
  Result<std::string, json::WriteError> text = json::write(json::Value::string(envelope));
  return R"({"envelope":)" + text.value_or("null") + "}";
}

TEST(PageReport, ReachesTheEndpointScrubbedAndMarkedAsTheWindows) {
  FakeEndpoint endpoint;
  // The page's event is loaded with things that must not arrive as sent: a token in a URL, its own
  // release and process tag, a user, breadcrumbs, an early timestamp and a query on the script's
  // address.
  const std::string page_event =
      R"({"message":"load failed for https://api.orlume.example/x?token=abc","platform":"browser",)"
      R"("release":"page@9","tags":{"process":"page","route":"/store"},"user":{"email":"ann@example.com"},)"
      R"("breadcrumbs":[{"message":"clicked"}],"timestamp":1.0,)"
      R"("exception":{"values":[{"type":"TypeError","value":"x is undefined","stacktrace":{"frames":[)"
      R"({"function":"render","filename":"orlume://localhost/assets/index.js?v=1","lineno":10,"colno":5}]}}]}})";
  const std::string out = invoke(endpoint.dsn(), envelope_argument("{}\n" + event_item(page_event)));
  // The answer is the same for refused envelopes, so it proves nothing about sending; the endpoint
  // has to confirm that.
  EXPECT_EQ(out, "ok null\n");

  auto requests = endpoint.wait_for(1, 20s);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/api/7/envelope/");
  // Uses the plain reader, because read_page_envelope would itself clear the time and release and
  // overwrite the process tag, hiding what was really sent.
  auto events = read_envelope_events(requests[0].body);
  ASSERT_TRUE(events && events->size() == 1);
  const Event& event = events->front();
  EXPECT_EQ(event.message, "load failed for https://api.orlume.example/x");
  EXPECT_EQ(event.platform, "javascript");
  EXPECT_EQ(event.release, "orlume-games-desktop@1.0.14");
  // The page said "page" and the envelope reader sets "window", but what counts in the end is the
  // value of the reporting process.
  EXPECT_EQ(*event.tags->find("process"), "app") << "the scope's tag replaces the page's";
  EXPECT_EQ(*event.tags->find("route"), "/store");
  EXPECT_FALSE(event.user);
  EXPECT_FALSE(event.breadcrumbs);
  EXPECT_EQ(event.exception->values[0].stacktrace->frames[0].filename, "app:///assets/index.js");
  EXPECT_GT(*event.timestamp, 1.0) << "the capture time, not the page's";

  // Skipping comes after the checks that need no vendor parser, so those run everywhere.
  if (auto missing = testing::vendor_parser_missing()) GTEST_SKIP() << *missing;
  // A folder of its own, which takes the envelope's file with it.
  const orlume::testing::TempDir scratch;
  auto parsed = testing::vendor_parse({requests[0].body}, scratch.path());
  ASSERT_TRUE(parsed) << parsed.error();
  auto vendor_event = json::read<Event>(*parsed->at(0).find("items")->as_array().at(0).find("payload"));
  ASSERT_TRUE(vendor_event);
  EXPECT_EQ(*vendor_event, event);
}

TEST(PageReport, IsCappedAtTwentyDistinctEventsPerRun) {
  FakeEndpoint endpoint;
  std::string envelope = "{}\n";
  // The messages differ by a letter, not a number: an identity turns digits into zeros, so "page
  // failure 1" and "page failure 2" would count as one event.
  for (int i = 0; i < 25; ++i)
    envelope += event_item(R"({"message":"page failure )" + std::string(1, char('a' + i)) + R"("})");
  envelope += event_item(R"({"message":"page failure a"})");  // a repeat of the first
  EXPECT_EQ(invoke(endpoint.dsn(), envelope_argument(envelope)), "ok null\n");

  // Asks for one more request than is expected, which gives a surplus one five seconds to show up.
  // A passing run therefore waits the full time.
  auto requests = endpoint.wait_for(21, 5s);
  ASSERT_EQ(requests.size(), 20u);
  // The events arrive in envelope order, a to t, so the cap cuts off the last ones and not an
  // arbitrary five.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    auto events = read_envelope_events(requests[i].body);
    ASSERT_TRUE(events && events->size() == 1);
    EXPECT_EQ(events->front().message, "page failure " + std::string(1, char('a' + i)));
  }
}

TEST(PageReport, RefusedEnvelopesAreAnsweredNullAndSendNothing) {
  FakeEndpoint endpoint;
  // Both envelopes are valid arguments with bad content, which is dropped without telling the
  // page.
  const std::pair<std::string, const char*> cases[] = {
      {envelope_argument(""), "empty: Malformed"},
      {envelope_argument("{}\n" + event_item(R"({"message":"a"})") +
                         "{\"type\":\"event\",\"length\":99}\n{}"),
       "a cut item refuses the event before it too"},
      // The size limit is tested on the reader: a 256 KiB text does not fit in one command-line argument.
  };
  for (const auto& [args, why] : cases) EXPECT_EQ(invoke(endpoint.dsn(), args), "ok null\n") << why;
  EXPECT_TRUE(endpoint.requests().empty());
  // A wrong argument differs from a bad envelope: the command itself fails, so the caller sees an
  // error.
  EXPECT_TRUE(invoke(endpoint.dsn(), "{}").starts_with("err ")) << "a missing envelope is an argument error";
  EXPECT_TRUE(invoke(endpoint.dsn(), R"({"envelope":5})").starts_with("err "))
      << "so is one that is not text";
}

}  // namespace
}  // namespace orlume::crash
