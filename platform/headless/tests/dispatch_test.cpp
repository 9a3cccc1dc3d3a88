/*
 * Checks the path of a call from a web view to its answer. The permission hook judges the caller
 * and the command, the handler sees only granted calls with readable arguments, and its reply may
 * come at once or later from another thread. Handlers write into variables of the test, which are
 * therefore declared before the fixture so that they outlive it.
 */
#include <gtest/gtest.h>

#include <set>

#include "headless_app.hpp"
#include "orlume/core/json_secret.hpp"
#include "orlume/platform/arguments.hpp"
#include "orlume/platform/invocation.hpp"
#include "orlume/testing/released_memory.hpp"

namespace orlume::platform {
namespace {

// Allows "echo" and "unknown" to web view "main" on the local page; "echo" answers the caller.
Builder echo_app(std::vector<Caller>* seen) {
  Builder builder;
  // "unknown" is allowed here but not handled below, which lets the tests tell "not found" from
  // "not allowed".
  builder.permission_check([](const Caller& caller, std::string_view command) {
    return caller.webview == "main" && caller.url.starts_with("app://localhost/") &&
           (command == "echo" || command == "unknown");
  });
  builder.invoke_handler([seen](Invocation& call) {
    if (call.command != "echo") return false;
    // Reached only by a granted echo, so the list shows which callers got through and with what
    // URL.
    seen->push_back(call.caller);
    call.reply.ok(R"("echoed")");
    return true;
  });
  return builder;
}

TEST(Dispatch, RefusesCommandsThePermissionCheckDoesNotGrant) {
  std::vector<Caller> seen;
  test::HeadlessApp fixture(echo_app(&seen));
  // This view shares window "main" but differs in both label and URL, and either one is enough for
  // the hook to refuse it.
  ASSERT_TRUE(
      fixture.app
          ->create_webview(WebViewSpec{
              .label = "sparks-checkout", .window_label = "main", .url = "https://pay.example/checkout"})
          .has_value());
  struct Case {
    const char* webview;
    const char* command;
    headless::entry::Answer answer;
  } cases[] = {
      {"main", "echo", {"main", 0, true, R"("echoed")"}},
      {"main",
       "desktop_private_join",
       {"main", 0, false, R"("Command desktop_private_join not allowed by ACL")"}},
      {"main", "unknown", {"main", 0, false, R"("Command unknown not found")"}},
      {"sparks-checkout", "echo", {"sparks-checkout", 0, false, R"("Command echo not allowed by ACL")"}},
      {"nowhere", "echo", {"nowhere", 0, false, R"("unknown web view nowhere")"}},
  };
  for (auto& c : cases) {
    auto answer = fixture.call(c.webview, c.command);
    // The call number is taken from the answer itself, so the comparison covers the web view, the
    // outcome and the JSON. This is why the loop variable is not const.
    c.answer.call = answer.call;
    EXPECT_EQ(answer, c.answer) << c.webview << " " << c.command;
  }
  // Of the five calls only the granted echo reached the handler.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].window, "main");
  EXPECT_EQ(seen[0].url, test::kPage);
}

// A page's arguments may carry a password: once the call is handled, neither their text nor the
// document read from it is left in a released buffer, whatever the length of the password.
TEST(Dispatch, ArgumentsThatCarryAPasswordLeaveNoCopyInReleasedMemory) {
  struct Case {
    const char* why;
    std::string_view json;     // the password as the page's JSON text writes it
    std::string_view watched;  // a part of it that reads the same escaped and unescaped
  } cases[] = {
      {"short enough to sit inside a string object", "pw-7f3Kq9", "pw-7f3Kq9"},
      {"long enough for a buffer of its own", "a-long-password-5e4d3c2b1a09f8e7d6c5-with-its-own-buffer",
       "a-long-password-5e4d3c2b1a09f8e7d6c5"},
      {"with escapes, read in parts", R"(pw\"quoted\\and\u00e9-escaped-5e4d3c2b1a09)",
       "-escaped-5e4d3c2b1a09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    bool read = false;
    Builder builder = test::allow_all(Builder{});
    builder.invoke_handler([&read](Invocation& call) {
      auto password = read_argument<Secret>(call, "password");
      // Proves that the password really was read; a handler that never touched it could pass the
      // memory check for the wrong reason.
      read = password.has_value() && !password->empty();
      call.reply.ok("null");
      return true;
    });
    test::HeadlessApp fixture(std::move(builder));
    // Starts before the argument text is built, so the buffers released from then on are covered.
    orlume::testing::ReleasedMemory watch(c.watched);
    // Made in one buffer: a growth or a temporary would leave a copy of the test's own behind.
    std::string args;
    // The longest case needs 97 characters: 39 before the password, 56 for it and 2 after, so 128
    // rules out a growth.
    args.reserve(128);
    args.append(R"({"email":"ada@example.com","password":")").append(c.json).append(R"("})");
    // Moved, not copied, so the test keeps no second buffer holding the password.
    auto answer = fixture.call("main", "desktop_password_sign_in", std::move(args));
    EXPECT_TRUE(answer.ok) << answer.json;
    EXPECT_TRUE(read);
    // Asked while the application is still alive, so the wiping cannot depend on its shutdown.
    EXPECT_EQ(watch.unwiped(), 0u) << "a released buffer still held the password";
  }
}

TEST(Dispatch, ChecksTheUrlOfTheMomentOfTheCall) {
  std::vector<Caller> seen;
  test::HeadlessApp fixture(echo_app(&seen));
  // Web view and command stay the same; only the address changes, first to one the hook refuses
  // and then to one it accepts.
  fixture.backend->load_page("main", "https://elsewhere.example/");
  EXPECT_EQ(fixture.call("main", "echo").json, R"("Command echo not allowed by ACL")");
  fixture.backend->load_page("main", "app://localhost/other");
  EXPECT_EQ(fixture.call("main", "echo").json, R"("echoed")");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].url, "app://localhost/other");
}

// Without a hook the default is to refuse, so an application must grant its commands explicitly.
TEST(Dispatch, NoPermissionHookAllowsNothing) {
  test::HeadlessApp fixture(Builder{});
  EXPECT_EQ(fixture.call("main", "anything").json, R"("Command anything not allowed by ACL")");
}

TEST(Dispatch, UnreadableArgumentsAreAnsweredWithoutReachingTheHandler) {
  bool reached = false;
  Builder builder = test::allow_all(Builder());
  // Sets the flag and returns true in one expression, which would count the command as handled.
  builder.invoke_handler([&](Invocation&) { return reached = true; });
  test::HeadlessApp fixture(std::move(builder));
  // A lone brace is unfinished JSON.
  auto answer = fixture.call("main", "c", "{");
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.json.starts_with(R"("invalid args for command `c`: )")) << answer.json;
  EXPECT_FALSE(reached);
}

TEST(Dispatch, AHandlerThatKeepsTheCallAnswersLaterFromAnotherThread) {
  std::vector<std::thread> threads;
  Builder builder = test::allow_all(Builder());
  builder.invoke_handler([&](Invocation& call) {
    // Moving the reply out takes the duty to answer away from the call. Left inside, it would be
    // dropped with the call and answered with an error.
    threads.emplace_back([reply = std::move(call.reply)]() mutable { reply.ok("42"); });
    return true;
  });
  test::HeadlessApp fixture(std::move(builder));
  // The call helper keeps the main thread running until the answer arrives, so the other thread
  // can finish at any time.
  auto answer = fixture.call("main", "later");
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.json, "42");
}

}  // namespace
}  // namespace orlume::platform
