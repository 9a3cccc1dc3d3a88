// Real processes against the loopback endpoint: a program crashes on purpose, and its report
// arrives when it starts again; every envelope is also read by the vendor's own parser.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "fake_endpoint.hpp"
#include "orlume/core/json/record.hpp"
#include "orlume/crash/envelope.hpp"
#include "orlume/testing/temp_dir.hpp"
#include "vendor_parser.hpp"

namespace orlume::crash {
namespace {

using namespace std::chrono_literals;
using testing::FakeEndpoint;

// The crashing program is run from the build folder, which run_program also passes as HOME; that
// makes its path start with the home folder.
const std::filesystem::path kBin = std::filesystem::path(ORLUME_BINARY_DIR) / "bin";

using orlume::testing::TempDir;

// Single quotes keep the shell from expanding anything in the text. The text itself must not
// contain a single quote, which would end the quoting early.
std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// The program's wait status. HOME is the build folder, so the program's own path lies in "home".
int run_program(const std::string& dsn, const std::filesystem::path& reports, const std::string& mode) {
  // HOME is set for this one command only, so the test's own environment is untouched. The
  // program's output is thrown away; the tests judge it by its status, the endpoint and the report
  // folder.
  const std::string command = "HOME=" + quoted(ORLUME_BINARY_DIR) + " " +
                              quoted((kBin / "orlume-crash-test-program").string()) + " " + quoted(dsn) +
                              " " + quoted(reports.string()) + " " + mode + " >/dev/null 2>&1";
  // system() returns only when the command has ended, so the callers can rely on the crash being
  // over before they look at the endpoint or start the program again.
  return std::system(command.c_str());
}

// Both forms are accepted because a shell may replace itself with the command, and then the signal
// shows directly. Otherwise SIGSEGV, 11 on Linux, comes back as exit status 139.
bool killed_by(int status, int signal_number) {
  // system() runs a shell, which reports a signal death as 128 + the signal.
  return (WIFSIGNALED(status) && WTERMSIG(status) == signal_number) ||
         (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal_number);
}

// Expects exactly one event in the request. The check doesn't stop the test, so an unreadable or
// empty envelope yields an empty Event instead of a read past the end.
Event single_event(const testing::Request& request) {
  auto events = read_envelope_events(request.body);
  EXPECT_TRUE(events && events->size() == 1);
  return events && !events->empty() ? events->front() : Event{};
}

// An event without tags and one without this tag both give "", so a comparison with the expected
// text fails with a message instead of following a null pointer.
std::string tag(const Event& event, std::string_view name) {
  const std::string* value = event.tags ? event.tags->find(name) : nullptr;
  return value ? *value : "";
}

void expect_protocol_headers(const testing::Request& request) {
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/api/7/envelope/");
  EXPECT_EQ(request.headers.at("content-type"), "application/x-sentry-envelope");
  // The time in the middle changes from run to run, so only the two ends of the header are
  // compared. Ending with the client also shows that no secret was sent, as the test DSN has none.
  EXPECT_TRUE(request.headers.at("x-sentry-auth")
                  .starts_with("Sentry sentry_key=" + std::string(testing::kTestKey) +
                               ", sentry_version=7, sentry_timestamp="));
  EXPECT_TRUE(request.headers.at("x-sentry-auth").ends_with(", sentry_client=orlume-games-desktop/0.1.0"));
  EXPECT_FALSE(request.headers.contains("user-agent"));
}

// The vendor parser reads the same header, one event item, and the same event id.
void expect_vendor_reads(const std::vector<testing::Request>& requests,
                         const std::filesystem::path& scratch) {
  // The skip leaves only this helper but marks the whole test as skipped, so callers run it last,
  // after their own checks.
  if (auto missing = testing::vendor_parser_missing()) GTEST_SKIP() << *missing;
  std::vector<std::string> bodies;
  for (const auto& r : requests) bodies.push_back(r.body);
  auto parsed = testing::vendor_parse(bodies, scratch);
  ASSERT_TRUE(parsed) << parsed.error();
  // Results are matched to requests by position, so the counts have to agree before the loop
  // indexes both.
  ASSERT_EQ(parsed->size(), requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const json::Value& envelope = (*parsed)[i];
    const json::Value* items = envelope.find("items");
    ASSERT_TRUE(items && items->is_array() && items->as_array().size() == 1) << bodies[i];
    const json::Value& item = items->as_array()[0];
    EXPECT_EQ(item.find("header")->find("type")->as_string(), "event");
    // Reading the vendor's payload into our Event type lets the two parsers' results be compared
    // as whole events, not field by field.
    auto event = json::read<Event>(*item.find("payload"));
    ASSERT_TRUE(event) << event.error().text;
    EXPECT_EQ(*event->event_id, envelope.find("header")->find("event_id")->as_string());
    EXPECT_EQ(*event, single_event(requests[i])) << "the vendor reads the event we wrote";
  }
}

TEST(NativeCrash, ASegmentationFaultIsReportedOnTheNextStart) {
  TempDir reports;
  FakeEndpoint endpoint;
  ASSERT_TRUE(killed_by(run_program(endpoint.dsn(), reports.path(), "segv"), SIGSEGV));
  // The program has already ended here, so it can no longer send anything; the report can only be
  // in the folder.
  EXPECT_TRUE(endpoint.requests().empty()) << "nothing leaves the crashing process";

  ASSERT_EQ(run_program(endpoint.dsn(), reports.path(), "start"), 0);
  // The 20 seconds are an upper bound; the wait ends as soon as one request is in.
  auto requests = endpoint.wait_for(1, 20s);
  ASSERT_EQ(requests.size(), 1u);
  expect_protocol_headers(requests[0]);
  const Event event = single_event(requests[0]);
  EXPECT_EQ(event.level, Level::fatal);
  // The program is configured with version "1.0.14" alone; the product prefix is added by the
  // library.
  EXPECT_EQ(event.release, "orlume-games-desktop@1.0.14");
  EXPECT_EQ(event.environment, "production");
  EXPECT_EQ(tag(event, "process"), "app");
  EXPECT_EQ(tag(event, "commit"), "0123456789abcdef0123456789abcdef01234567");
  ASSERT_TRUE(event.exception);
  const Exception& exception = event.exception->values.at(0);
  EXPECT_EQ(exception.type, "SIGSEGV");
  EXPECT_EQ(exception.mechanism->handled, false);
  EXPECT_FALSE(exception.stacktrace->frames.empty());
  ASSERT_TRUE(event.debug_meta && !event.debug_meta->images.empty());
  EXPECT_EQ(event.debug_meta->images[0].code_file, "~/bin/orlume-crash-test-program") << "home is scrubbed";
  EXPECT_FALSE(event.server_name);
  // This has to come before the vendor check, which uses the same folder for its scratch files.
  EXPECT_TRUE(std::filesystem::is_empty(reports.path())) << "a report is sent once";
  expect_vendor_reads(requests, reports.path());
}

TEST(NativeCrash, APanicThatCouldNotBeDeliveredIsSentScrubbedOnTheNextStart) {
  TempDir reports;
  // An exception that nobody catches ends in abort(), hence SIGABRT where the other mode gives
  // SIGSEGV. Nothing listens at this address, so the report has to wait in the folder.
  ASSERT_TRUE(killed_by(run_program(testing::unreachable_dsn(), reports.path(), "panic"), SIGABRT));

  // The endpoint is created after the crash, so whatever it receives must come from the second
  // run.
  FakeEndpoint endpoint;
  ASSERT_EQ(run_program(endpoint.dsn(), reports.path(), "start"), 0);
  auto requests = endpoint.wait_for(1, 20s);
  ASSERT_EQ(requests.size(), 1u);
  expect_protocol_headers(requests[0]);
  const Event event = single_event(requests[0]);
  const Exception& exception = event.exception->values.at(0);
  EXPECT_EQ(exception.type, "panic");
  // The message mixes four kinds of private text: the HOME value becomes "~", the URL loses
  // "?token=s3cr3t#k", the address becomes "[email]", and the user folder in "/home/alice/backup"
  // becomes "~" with its prefix kept.
  EXPECT_EQ(exception.value,
            "cannot open ~/saves/slot1 for https://api.orlume.example/v1/session (owner [email], copy in "
            "/home/~/backup)");
  EXPECT_EQ(requests[0].body.find("s3cr3t"), std::string::npos);
  // Searches the whole body, because the build folder could also leak through image paths and not
  // just the message.
  EXPECT_EQ(requests[0].body.find(ORLUME_BINARY_DIR), std::string::npos);
}

TEST(NativeCrash, APanicIsDeliveredAtOnceAndNotAgainOnTheNextStart) {
  TempDir reports;
  FakeEndpoint endpoint;
  // Unlike a segmentation fault, a panic is sent by the dying process itself when the endpoint can
  // be reached.
  ASSERT_TRUE(killed_by(run_program(endpoint.dsn(), reports.path(), "panic"), SIGABRT));
  auto requests = endpoint.wait_for(1, 20s);
  ASSERT_EQ(requests.size(), 1u);
  const Event event = single_event(requests[0]);
  EXPECT_EQ(event.exception->values.at(0).type, "panic");
  EXPECT_FALSE(event.exception->values.at(0).stacktrace->frames.empty());

  ASSERT_EQ(run_program(endpoint.dsn(), reports.path(), "start"), 0);
  // The second run is over by now, and a report left behind in the folder would have made this
  // two.
  EXPECT_EQ(endpoint.requests().size(), 1u);
}

TEST(WebViewFailure, IsAnErrorEventTaggedWithTheReason) {
  TempDir reports;
  FakeEndpoint endpoint;
  // The program returns from main right after reporting, so the event must get out before the
  // process is gone.
  ASSERT_EQ(run_program(endpoint.dsn(), reports.path(), "webview"), 0);
  auto requests = endpoint.wait_for(1, 20s);
  ASSERT_EQ(requests.size(), 1u);
  const Event event = single_event(requests[0]);
  EXPECT_EQ(event.level, Level::error);
  // The reason appears twice: after a fixed prefix in the message, and alone in a tag.
  EXPECT_EQ(event.message, "web view process failed: web_content_process_terminated");
  EXPECT_EQ(tag(event, "webview.failure"), "web_content_process_terminated");
  EXPECT_EQ(tag(event, "process"), "app");
  expect_vendor_reads(requests, reports.path());
}

}  // namespace
}  // namespace orlume::crash
