// Runs the built orlume-probe as a real process and checks its lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/environment/environment.hpp"
#include "orlume/testing/programs.hpp"
#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::probe;
using Run = orlume::testing::ProbeRun;

// The Environment is a temporary, so its origin is copied into an owned string before the
// temporary goes. Expected links are built on the production origin.
std::string website() {
  using orlume::environment::Environment;
  return std::string(Environment(Environment::Production).website_origin());
}

// Each row starts its own probe process, so no state carries from one row to the next. A refusal
// counts as an answer: the line starts with "err" and the exit status is still 0. In the first row
// the game "abc:def" must come back as "/games/abc%3Adef", its colon percent-encoded so that the
// id stays one path segment.
TEST(ProbeInvoke, PrintsTheAnswerOfEachCommand) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"invoke", "desktop_game_link", R"({"game":"abc:def"})"},
       "ok \"" + website() + "/games/abc%3Adef\"\n"},
      {{"invoke", "desktop_take_link"}, "ok null\n"},
      {{"invoke", "desktop_quit_shown", "{}"}, "ok null\n"},
      {{"invoke", "desktop_set_theme", R"({"theme":"dark","background":"#0a0a0a"})"}, "ok null\n"},
      {{"invoke", "desktop_game_link", "{}"},
       "err \"invalid args `game` for command `desktop_game_link`: command desktop_game_link missing "
       "required key "
       "game\"\n"},
      {{"invoke", "desktop_take_link ", "{}"}, "err \"Command desktop_take_link  not allowed by ACL\"\n"},
      {{"invoke", "--label", "sparks-checkout", "--url", "https://pay.example/", "desktop_take_link"},
       "err \"Command desktop_take_link not allowed by ACL\"\n"},
      {{"invoke", "--url", "https://elsewhere.example/", "desktop_take_link"},
       "err \"Command desktop_take_link not allowed by ACL\"\n"},
      // A web game's window may control its own window and nothing else.
      {{"invoke", "--label", "web-game-1", "--url", "https://copper-harbor-2.play.orlume.games/g/game_003/",
        "desktop_catalog", "{}"},
       "err \"Command desktop_catalog not allowed by ACL\"\n"},
      {{"invoke", "--wait-ms", "10", "desktop_take_link"}, "ok null\n"},
  };
  for (const auto& c : cases) {
    auto run = probe(c.args);
    // Every row needs at least two arguments, because the failure message reads args[1].
    EXPECT_EQ(run.status, 0) << c.args[1];
    // The whole output is compared, final newline included, so a stray extra line fails the row as
    // surely as a wrong answer.
    EXPECT_EQ(run.out, c.out) << c.args.back();
  }
}

// The probe runs the program's wiring: its window hook hides "main" instead of closing it.
TEST(ProbeInvoke, ClosingTheMainWindowHidesItAsTheProgramDoes) {
  // No --label is given, and the expected output shows that the call then acts on the window
  // "main".
  const auto run = probe({"invoke", "plugin:window|close"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // Order matters here: the hook's line about the window comes before the command's own answer.
  EXPECT_EQ(run.out, "window main hidden\nok null\n");
}

// A command line the probe cannot accept gives status 2 and leaves standard output empty, which
// sets it apart from a command the system refused (status 0 and an "err" line).
TEST(ProbeInvoke, RefusesMalformedCommandLinesWithStatusTwo) {
  // The rows run from no verb at all, through an unknown verb, a missing command, an option
  // without its value, a wait that is not a number, an unknown option and one argument too many,
  // to a record name that is missing or unknown.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nothing"},
      {"invoke"},
      {"invoke", "--label"},
      {"invoke", "--wait-ms", "soon", "desktop_take_link"},
      {"invoke", "--colour", "red", "desktop_take_link"},
      {"invoke", "desktop_take_link", "{}", "extra"},
      {"record"},
      {"record", "no::Such"},
  };
  for (const auto& args : cases) {
    auto run = probe(args);
    // The first row is empty, and back() on an empty vector is undefined, hence the check before
    // it.
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
    EXPECT_EQ(run.out, "");
  }
}

// The record goes in on standard input and comes back in the writer's own form. The second row
// shows the difference: its members arrive as page, kind, extra and leave as kind, page, with the
// unknown one dropped.
TEST(ProbeRecord, ReadsARecordAsTheSystemDoesAndWritesItBack) {
  struct Case {
    std::string name;
    std::string input;
    std::string out;
  } cases[] = {
      {"link::Link", R"({"kind":"page","page":"inbox"})", "ok {\"kind\":\"page\",\"page\":\"inbox\"}\n"},
      {"link::Link", R"({"page":"inbox","kind":"page","extra":1})",
       "ok {\"kind\":\"page\",\"page\":\"inbox\"}\n"},
      {"link::Link", R"({"kind":"settings"})", "ok {\"kind\":\"settings\"}\n"},
  };
  for (const auto& c : cases) {
    auto run = probe({"record", c.name}, c.input);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, c.out) << c.input;
  }
  // A document the reader refuses is still an answer, so the status stays 0. Only the start of the
  // message is compared, which leaves the rest of its wording free.
  auto refused = probe({"record", "link::Link"}, R"({"kind":"nope"})");
  EXPECT_EQ(refused.status, 0) << refused.errors;
  EXPECT_TRUE(refused.out.starts_with("err unknown variant `nope`")) << refused.out;
}

// The account records as the page and the daemon see them, each read and written back by its own
// reader and writer.
TEST(ProbeRecord, ReadsTheAccountRecordsAndWritesThemBack) {
  // Exactly at the length limit: this token is accepted as it is, and the row that puts one more
  // "x" before it, making 2,049 bytes, is refused.
  const std::string longest_token(2'048, 'x');
  // Spliced unchanged into both the input and the expected output, so the player must come back
  // with the same member order and spacing.
  const std::string player = R"({"userId":"p-1","name":"Ada","handle":"ada"})";
  // Each row gives the reason shown on failure, the record's name, the input document and the
  // expected answer. Answers carry no final newline here, unlike the rows above that compare raw
  // process output.
  const std::vector<orlume::testing::RecordCase> cases = {
      {"an account without deleteAfter is written without it", "auth::Account",
       R"({"revision":3,"status":"signed_in","player":)" + player + "}",
       R"(ok {"revision":3,"status":"signed_in","player":)" + player + R"(,"problem":null})"},
      {"a null deleteAfter is left out too", "auth::Account",
       R"({"revision":3,"status":"signed_out","deleteAfter":null})",
       R"(ok {"revision":3,"status":"signed_out","player":null,"problem":null})"},
      {"a closed account keeps its deletion date; unknown members are dropped", "auth::Account",
       R"({"email":"a@b.c","deleteAfter":"2027-01-31T00:00:00Z","problem":"account_closed","status":"error","revision":9})",
       R"(ok {"revision":9,"status":"error","player":null,"problem":"account_closed","deleteAfter":"2027-01-31T00:00:00Z"})"},
      {"the revision is required", "auth::Account", R"({"status":"signed_out"})",
       "err missing field `revision`"},
      {"a negative revision is refused", "auth::Account", R"({"revision":-1,"status":"signed_out"})",
       "err invalid value: integer `-1`, expected u64"},
      {"a problem outside the 23 is refused", "auth::Account",
       R"({"revision":1,"status":"error","problem":"gone"})", "err unknown variant `gone`"},
      {"a member twice is refused", "auth::Account", R"({"revision":1,"revision":2,"status":"error"})",
       "err duplicate field `revision`"},
      {"the last problem code", "auth::Problem", R"("app_update_required")", R"(ok "app_update_required")"},
      {"a sign-up outcome", "auth::SignUp", R"("signed_in")", R"(ok "signed_in")"},
      {"a provider", "auth::SignInProvider", R"("apple")", R"(ok "apple")"},
      {"any password", "auth::Password", R"("")", R"(ok "")"},
      {"a token of 2,048 bytes", "auth::CaptchaToken", '"' + longest_token + '"',
       "ok \"" + longest_token + '"'},
      {"a token of 2,049 bytes", "auth::CaptchaToken", "\"x" + longest_token + '"', "err captcha_failed"},
      {"a token with a space", "auth::CaptchaToken", R"("a b")", "err captcha_failed"},
      {"an empty token", "auth::CaptchaToken", R"("")", "err captcha_failed"},
      {"an upper-case attempt id is written lower-case", "auth::PasswordAttemptId",
       R"("0F8FAD5B-D9CB-469F-A165-70867728950E")", R"(ok "0f8fad5b-d9cb-469f-a165-70867728950e")"},
      {"an attempt id that is not a UUID", "auth::PasswordAttemptId", R"("attempt-1")",
       R"(err invalid value: string "attempt-1", expected a UUID)"},
      {"an onboarding snapshot without an age band", "auth::onboarding::Snapshot",
       R"({"userId":"p-1","profile":{"displayName":"Ada","version":1,"needsProfileSetup":true,"x":1}})",
       R"(ok {"userId":"p-1","profile":{"handle":null,"displayName":"Ada","version":1,"needsProfileSetup":true},"ageBand":null})"},
      {"a snapshot's profile is required", "auth::onboarding::Snapshot", R"({"userId":"p-1","profile":null})",
       "err invalid type: null"},
  };
  const std::vector<std::string> answers = orlume::testing::record_answers(cases);
  // Answers are paired with cases by position, and the loop ends with the shorter list so that
  // neither is read past its end.
  for (std::size_t i = 0; i < cases.size() && i < answers.size(); ++i) {
    const auto& c = cases[i];
    // An error is held to its start: the reader's list of what it expected follows.
    if (c.out.starts_with("ok ")) {
      EXPECT_EQ(answers[i], c.out) << c.why;
    } else {
      EXPECT_TRUE(answers[i].starts_with(c.out)) << c.why << "\n" << answers[i];
    }
  }
}

// A batch answers each case in order, framed by its length, so answers may hold any text; an
// unknown record answers for its own case only, and a malformed header stops the run.
TEST(ProbeRecord, ABatchAnswersEachCaseInOrderFramedByItsLength) {
  // This document is 19 bytes and the second is 15; the headers below are computed from the
  // strings, so editing a document keeps its header right.
  const std::string first = R"({"kind":"settings"})";
  const std::string second = R"({"kind":"nope"})";
  // Each case is a name, a space, a byte count and a newline, then exactly that many bytes.
  // Nothing separates a document from the next header: the "{}" of the second case runs straight
  // into "link::Link 15", and only the count of 2 tells where it ends.
  auto run = probe({"record", "--batch"}, "link::Link " + std::to_string(first.size()) + "\n" + first +
                                              "no::Such 2\n{}" + "link::Link " +
                                              std::to_string(second.size()) + "\n" + second);
  EXPECT_EQ(run.status, 0) << run.errors;
  // The length in front of an answer counts its text without the newline that follows: 22 for this
  // one and 28 for the unknown record's.
  const std::string settings = R"(ok {"kind":"settings"})";
  const std::string unknown = "err no record named no::Such";
  EXPECT_TRUE(run.out.starts_with(std::to_string(settings.size()) + "\n" + settings + "\n" +
                                  std::to_string(unknown.size()) + "\n" + unknown + "\n"))
      << run.out;
  // The third answer is searched for rather than matched in place, since its length line depends
  // on the full error text, which this test does not fix.
  EXPECT_NE(run.out.find("err unknown variant `nope`"), std::string::npos) << run.out;

  // The first header's count is not a number; the second promises 40 bytes when only two follow.
  for (const char* malformed : {"link::Link ten\n{}", "link::Link 40\n{}"}) {
    auto refused = probe({"record", "--batch"}, malformed);
    EXPECT_NE(refused.status, 0) << malformed;
  }
}

TEST(ProbeRecord, ListsEveryRegisteredRecord) {
  auto run = probe({"record", "--list"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // A sample of names, not the full list, so registering another record does not break the test.
  for (const char* name :
       {"link::Link", "link::Page", "protocol::Response", "auth::Account", "auth::CaptchaToken"}) {
    // The newline makes the name end its line, so a longer name that merely begins with it does
    // not count.
    EXPECT_NE(run.out.find(std::string(name) + "\n"), std::string::npos) << name;
  }
}

}  // namespace
