// The password commands through the real orlume-probe against the stand-in daemon, with the probe
// playing the website's security-check page in the headless window: what the page receives, what
// the window did, and what the daemon was asked (its request log, in any order, since the cancels
// travel on connections of their own).

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "account_world.hpp"
#include "orlume/demo_website.hpp"
#include "orlume/environment/settings.hpp"

namespace {

using orlume::testing::AccountWorld;
using orlume::testing::request_line;

// The expected requests below name this attempt. That works because a test that compares requests
// starts a new AccountWorld for the call it looks at; the problem-code test reuses one world for
// many sign-ins and compares no requests.
constexpr std::string_view kFirstAttempt = "5eed0000-0000-4000-8000-000000000001";
const std::string kDemo = R"({"email":"demo@orlume.test","password":"orlume-demo"})";

// Requests are compared as the exact text of a log line. Begin carries no members, so it is a bare
// JSON string and not an object.
const std::string kBegin = request_line(R"("auth_password_begin")");
const std::string kCancel =
    request_line(R"({"auth_password_cancel":{"attempt":")" + std::string(kFirstAttempt) + "\"}}");

// The attempt is appended after a comma, so members must not be empty, and their order matters
// because the comparison is by text. With kind auth_reset_password and members "email":"a", the
// body is {"auth_reset_password":{"email":"a","attempt":"5eed0000-..."}}.
std::string operation(std::string_view kind, std::string_view members) {
  return request_line("{\"" + std::string(kind) + "\":{" + std::string(members) + R"(,"attempt":")" +
                      std::string(kFirstAttempt) + "\"}}");
}

// What one call showed: its answer, every other line with the nonce written N, and the requests.
struct Seen {
  // Stays empty when the probe printed nothing.
  std::string answer;
  // Kept in the order printed, since the tests check the order of the window's events.
  std::vector<std::string> lines;
  // Sorted, with repeats kept, so that two cancels still differ from one.
  std::vector<std::string> requests;
};

// Splits on newlines and drops them. A final newline adds no empty last line, an empty text gives
// an empty vector, and a blank line in the middle stays as an empty string.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the probe once and returns only after it has ended, so the log is read when the probe can
// send nothing more. A bad exit status is recorded as a failure but does not stop the call, and
// the caller still gets whatever was printed.
Seen call(const AccountWorld& world, const std::vector<std::string>& steps, const std::string& command,
          const std::string& args) {
  // The cancels are sent in the background, on connections of their own: the probe listens a while
  // after the answer, so that they are not cut off with its process.
  std::vector<std::string> probe{"invoke", "--wait-ms", "1000"};
  // A step needs its own --challenge flag, and the steps keep their order, which is the order the
  // page plays them in. The command and its arguments come last, after the options.
  for (const auto& step : steps) probe.insert(probe.end(), {"--challenge", step});
  probe.insert(probe.end(), {command, args});
  const auto run = world.run(probe);
  EXPECT_EQ(run.status, 0) << "the probe ended by itself";
  std::string out = run.out;
  std::smatch label;
  // The nonce changes from run to run, so it is read from the first window label and replaced
  // wherever it occurs, in labels and in refused addresses alike. Being hex digits and hyphens, it
  // can serve as a pattern unescaped. Another nonce, such as the all-zero one a row sends, stays
  // as written. Without a window there is no match and the text is left alone.
  if (std::regex_search(out, label, std::regex("native-auth-challenge-([0-9a-f-]{36})")))
    out = std::regex_replace(out, std::regex(label[1].str()), "N");
  Seen seen;
  seen.lines = lines_of(out);
  // The answer is the last line, after the window's events. The check for empty output matters
  // because back() and pop_back() on an empty vector are undefined.
  if (!seen.lines.empty()) {
    seen.answer = seen.lines.back();
    seen.lines.pop_back();
  }
  seen.requests = lines_of(world.logged());
  std::ranges::sort(seen.requests);
  return seen;
}

// Brings expected requests into the form of Seen::requests. The list is taken by value, so the
// caller's strings keep their newline; an entry must not be empty, as pop_back() would then be
// undefined.
std::vector<std::string> sorted(std::vector<std::string> requests) {
  for (auto& r : requests) r.pop_back();  // the log's lines, without their newline
  std::ranges::sort(requests);
  return requests;
}

// One row of the table. The rows use designated initialisers, which must follow the order of these
// fields; a row that names no command or arguments signs the demo player in with a password.
struct Case {
  std::string_view why;
  std::vector<std::string> steps;
  std::string command = "desktop_password_sign_in";
  std::string args = kDemo;
  std::string answer;
  std::vector<std::string> requests;
  // Listed in the order the page tries them, with the nonce as N. The completion address belongs
  // here even when it completes the check: its fragment is read, but the page is not loaded. A
  // blank frame and the check's own address are let through, so they are not listed.
  std::vector<std::string> refused{};  // the window's refused navigations
};

// Where the security check is served: a demo build's stand-in website, else the product's.
const std::string kOrigin = orlume::demo_website::website()
                                ? std::string(orlume::demo_website::website()->origin)
                                : orlume::environment::built_in_settings().production.website_origin;
// Must stay below kOrigin: constants in one file are initialised from top to bottom, and this one
// copies its text.
const std::string kCompletion = kOrigin + "/auth/native-challenge/complete";

TEST(PasswordCommands, PassTheSecurityCheckThenAskTheDaemon) {
  // Fills the fragment to exactly 8,192 bytes: "nonce=&token=" takes 13 and the nonce 36, which
  // leaves 8,143 for the token. The row that puts a "y" in front reaches 8,193.
  const std::string long_token(8'192 - std::string("nonce=&token=").size() - 36, 'x');
  // The number of cancels tells how a call ended: none after a success, one when the page's answer
  // or the daemon's rejection ends it, two when the player closes the window. A row whose
  // navigations are all ignored needs the "close" step, since nothing else ends its check.
  const Case cases[] = {
      {.why = "a token completes the check and the daemon signs the demo player in",
       .steps = {"token:abc"},
       .answer = "ok null",
       .requests = {kBegin,
                    operation(
                        "auth_password",
                        R"("email":"demo@orlume.test","password":"orlume-demo","captcha_token":"abc")")},
       .refused = {kCompletion + "#nonce=N&token=abc"}},
      {.why = "a plus sign in the token reads as a space: captcha_failed, one cancel and no operation",
       .steps = {"token:a+b"},
       .answer = R"(err "captcha_failed")",
       .requests = {kBegin, kCancel},
       .refused = {kCompletion + "#nonce=N&token=a+b"}},
      {.why = "a third member is no completion: the check waits until the player closes the window",
       .steps = {"fragment:nonce={nonce}&token=abc&x=1", "close"},
       .answer = R"(err "cancelled")",
       .requests = {kBegin, kCancel, kCancel},
       .refused = {kCompletion + "#nonce=N&token=abc&x=1"}},
      {.why = "a completion address with a query, even a bare question mark, is no completion",
       .steps = {"address:{origin}/auth/native-challenge/complete?#nonce={nonce}&token=abc", "close"},
       .answer = R"(err "cancelled")",
       .requests = {kBegin, kCancel, kCancel},
       .refused = {kCompletion + "?#nonce=N&token=abc"}},
      {.why = "a fragment of 8,192 bytes is read (its token is too long for one)",
       .steps = {"fragment:nonce={nonce}&token=" + long_token},
       .answer = R"(err "captcha_failed")",
       .requests = {kBegin, kCancel},
       .refused = {kCompletion + "#nonce=N&token=" + long_token}},
      {.why = "a fragment of 8,193 bytes is ignored",
       .steps = {"fragment:nonce={nonce}&token=y" + long_token, "close"},
       .answer = R"(err "cancelled")",
       .requests = {kBegin, kCancel, kCancel},
       .refused = {kCompletion + "#nonce=N&token=y" + long_token}},
      {.why = "the page's error \"unavailable\" is captcha_failed",
       .steps = {"error:unavailable"},
       .answer = R"(err "captcha_failed")",
       .requests = {kBegin, kCancel},
       .refused = {kCompletion + "#nonce=N&error=unavailable"}},
      {.why = "the page's error \"cancelled\" is cancelled",
       .steps = {"error:cancelled"},
       .answer = R"(err "cancelled")",
       .requests = {kBegin, kCancel},
       .refused = {kCompletion + "#nonce=N&error=cancelled"}},
      {.why = "another error value, the nonce twice or another nonce are ignored",
       .steps = {"error:nope", "fragment:nonce={nonce}&nonce={nonce}&token=abc",
                 "fragment:nonce=00000000-0000-4000-8000-000000000000&token=abc", "close"},
       .answer = R"(err "cancelled")",
       .requests = {kBegin, kCancel, kCancel},
       .refused = {kCompletion + "#nonce=N&error=nope", kCompletion + "#nonce=N&nonce=N&token=abc",
                   kCompletion + "#nonce=00000000-0000-4000-8000-000000000000&token=abc"}},
      {.why = "pages other than the check, the captcha frames and blank frames are refused",
       .steps = {"address:{origin}/", "address:https://evil.example/",
                 "address:https://challenges.cloudflare.com:444/", "address:about:blank#x",
                 "address:about:blank", "address:{origin}/auth/native-challenge?nonce={nonce}", "close"},
       .answer = R"(err "cancelled")",
       .requests = {kBegin, kCancel, kCancel},
       .refused = {kOrigin + "/", "https://evil.example/", "https://challenges.cloudflare.com:444/",
                   "about:blank#x"}},
      {.why = "the daemon's rejection of the operation is the page's code, and the attempt is cancelled",
       .steps = {"token:abc"},
       .args = R"({"email":"demo@orlume.test","password":"wrong"})",
       .answer = R"(err "invalid_credentials")",
       .requests = {kBegin, kCancel,
                    operation("auth_password",
                              R"("email":"demo@orlume.test","password":"wrong","captcha_token":"abc")")},
       .refused = {kCompletion + "#nonce=N&token=abc"}},
      {.why = "a sign-up answers the daemon's outcome",
       .steps = {"token:abc"},
       .command = "desktop_sign_up",
       .args = R"({"email":"new@orlume.test","password":"long enough"})",
       .answer = R"(ok "confirm_email")",
       .requests = {kBegin,
                    operation("auth_sign_up",
                              R"("email":"new@orlume.test","password":"long enough","captcha_token":"abc")")},
       .refused = {kCompletion + "#nonce=N&token=abc"}},
      {.why = "a reset answers null once the mail is sent",
       .steps = {"token:abc"},
       .command = "desktop_reset_password",
       .args = R"({"email":"new@orlume.test"})",
       .answer = "ok null",
       .requests = {kBegin,
                    operation("auth_reset_password", R"("email":"new@orlume.test","captcha_token":"abc")")},
       .refused = {kCompletion + "#nonce=N&token=abc"}},
  };
  // A new world for each row gives it an empty request log and the first attempt again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    AccountWorld world;
    const Seen seen = call(world, c.steps, c.command, c.args);
    EXPECT_EQ(seen.answer, c.answer);
    EXPECT_EQ(seen.requests, sorted(c.requests));
    // The whole list must match, in order: created, shown, the refusals, closed. A row with one
    // refusal gives four lines, the one with three ignored completions six. The window closes
    // after a success too.
    std::vector<std::string> window{"window native-auth-challenge-N created",
                                    "window native-auth-challenge-N shown"};
    for (const auto& url : c.refused) window.push_back("window native-auth-challenge-N refused " + url);
    window.push_back("window native-auth-challenge-N closed");
    EXPECT_EQ(seen.lines, window);
  }
}

// The page starts a sign-up while the password sign-in's check is open, then closes the window.
TEST(PasswordCommands, ASecondCheckWhileOneIsPendingIsBusyAndLeavesTheFirstAlone) {
  AccountWorld world;
  const Seen seen = call(world, {R"(invoke:desktop_sign_up {"email":"a@b.c","password":"p"})", "close"},
                         "desktop_password_sign_in", kDemo);
  EXPECT_EQ(seen.answer, R"(err "cancelled")");
  // One begin for two calls: the busy sign-up asked the daemon for nothing. The two cancels are
  // those of the closed window.
  EXPECT_EQ(seen.requests, sorted({kBegin, kCancel, kCancel}));
  // The busy answer comes before the window closes, so the refused call did not close the first
  // one's window, and no second window was created.
  EXPECT_EQ(seen.lines,
            (std::vector<std::string>{
                "window native-auth-challenge-N created", "window native-auth-challenge-N shown",
                R"(answer desktop_sign_up err "busy")", "window native-auth-challenge-N closed"}));
}

// The daemon answers each connection's first reply late, so the cancel lands while the operation's
// reply is awaited; the operation's success is then discarded.
TEST(PasswordCommands, ACancelDuringTheOperationAnswersCancelledAndCancelsTheAttemptThreeTimes) {
  AccountWorld world({.scenario = "slow-first-reply"});
  // The cancel must follow "wait-closed": sent while the window was still open, it would end the
  // check and not the operation.
  const Seen seen = call(world, {"token:abc", "wait-closed", "invoke:desktop_cancel_sign_in"},
                         "desktop_password_sign_in", kDemo);
  EXPECT_EQ(seen.answer, R"(err "cancelled")");
  // The operation is in the log beside the three cancels, which shows that it was sent and then
  // cancelled, not held back.
  EXPECT_EQ(
      seen.requests,
      sorted({kBegin, kCancel, kCancel, kCancel,
              operation("auth_password",
                        R"("email":"demo@orlume.test","password":"orlume-demo","captcha_token":"abc")")}));
  // Searched for and not compared as a whole list, so the test does not fix where this answer
  // falls among the window's lines.
  EXPECT_NE(std::ranges::find(seen.lines, "answer desktop_cancel_sign_in ok null"), seen.lines.end());
}

TEST(PasswordCommands, LeaveNoPasswordOrTokenBytesInTheDiagnostics) {
  AccountWorld world;
  // Not the demo player's password, so the daemon refuses it. The invalid_credentials answer below
  // shows that the call got past the check to the operation, which carries both secrets.
  const std::string password = "pass-7f3a9c";
  const std::string token = "token-5e1b2d";
  EXPECT_EQ(call(world, {"token:" + token}, "desktop_password_sign_in",
                 R"({"email":"demo@orlume.test","password":")" + password + "\"}")
                .answer,
            R"(err "invalid_credentials")");
  const auto files = world.files_left();
  // Without this check an empty list would let the loop below pass with nothing searched.
  EXPECT_FALSE(files.empty()) << "the daemon writes its diagnostics";
  for (const auto& file : files) {
    const std::string text = orlume::testing::read_file(file);
    EXPECT_EQ(text.find(password), std::string::npos) << file;
    EXPECT_EQ(text.find(token), std::string::npos) << file;
  }
}

TEST(PasswordCommands, WithoutADaemonAnswerUnavailableAndOpenNoWindow) {
  AccountWorld world({.running = false});
  // The token step is given but never played, because the call fails before a window opens.
  const Seen seen = call(world, {"token:abc"}, "desktop_password_sign_in", kDemo);
  EXPECT_EQ(seen.answer, R"(err "unavailable")");
  // The answer was already taken off, so a window event would be the only thing left here.
  EXPECT_TRUE(seen.lines.empty());
}

TEST(PasswordCommands, EveryProblemCodeOfTheDaemonReachesThePage) {
  const std::string_view codes[] = {"unavailable",
                                    "invalid_response",
                                    "session_expired",
                                    "secure_storage",
                                    "keychain_locked",
                                    "cancelled",
                                    "timed_out",
                                    "identity_changed",
                                    "busy",
                                    "remote_sign_out",
                                    "remote_sign_out_everywhere",
                                    "account_closed",
                                    "account_deleted",
                                    "invalid_credentials",
                                    "email_not_confirmed",
                                    "weak_password",
                                    "invalid_email",
                                    "rate_limited",
                                    "email_taken",
                                    "captcha_failed",
                                    "email_sign_up_unavailable",
                                    "service_error",
                                    "app_update_required"};
  // One daemon answers every code: a refused sign-in changes nothing it holds. No cancel is sent, so
  // the probe need not listen on after its answer.
  AccountWorld world;
  for (const std::string_view code : codes) {
    SCOPED_TRACE(code);
    const std::string args = R"({"email":"problem+)" + std::string(code) + R"(@orlume.test","password":"p"})";
    const auto run = world.run({"invoke", "--challenge", "token:abc", "desktop_password_sign_in", args});
    EXPECT_EQ(run.status, 0);
    const auto lines = lines_of(run.out);
    // Fatal, because back() on an empty vector is undefined. It ends the whole test, so the codes
    // after this one are not tried.
    ASSERT_FALSE(lines.empty()) << "the probe printed no answer";
    EXPECT_EQ(lines.back(), "err \"" + std::string(code) + "\"");
  }
}

}  // namespace
