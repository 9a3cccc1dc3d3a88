// The account commands through the real orlume-probe against the stand-in daemon, each case with a
// daemon of its own: what the page receives, and what the daemon's request log shows it was asked.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "account_world.hpp"
#include "orlume/environment/environment.hpp"

namespace {

using namespace std::chrono_literals;

// The probe's whole output, with the JSON quotes and the closing newline, because the tests
// compare output for equality. Both sign-outs and the cancel share this text when no daemon runs;
// sign-in and onboarding have messages of their own.
constexpr std::string_view kAccountChangeFailed =
    "err \"The account change could not finish. Please try again.\"\n";

// Asks the environment code for the Production origin, so the expected addresses follow that table
// instead of repeating it. The copy into a std::string lets callers join it with + to a path.
std::string authorization_origin() {
  using orlume::environment::Environment;
  return std::string(Environment(Environment::Production).authorization_origin());
}

using World = orlume::testing::AccountWorld;

// The returned text ends in a newline, so expected logs of several requests are built by joining
// calls with + in the order the daemon should have received them.
std::string request(std::string_view command) {
  return orlume::testing::request_line(command);
}

// One row: `invoke` holds the probe's words after "invoke", first the command and then its JSON
// arguments if it takes some. `out` is the complete output and `requests` the complete log, where
// an empty string means the daemon was asked nothing.
struct Case {
  std::string_view why;
  std::vector<std::string> invoke;
  std::string out;
  std::string requests;
};

// Both comparisons are exact, so a second answer, a repeated request or a member passed on from
// the page by mistake fails its row. The read row shows the last: the page sends "extra":1 and the
// logged action holds its kind alone.
TEST(AccountCommands, ForwardEachRequestToTheDaemonAndAnswerThePageOnce) {
  const std::string demo_onboarding =
      R"({"userId":"player-demo","profile":{"handle":"demo","displayName":"Demo Player","version":3,)"
      R"("needsProfileSetup":false},"ageBand":"adult"})";
  const Case cases[] = {
      {"signing out answers null once the daemon answers with the account",
       {"desktop_sign_out"},
       "ok null\n",
       request(R"("auth_logout")")},
      {"signing out everywhere the same",
       {"desktop_sign_out_everywhere"},
       "ok null\n",
       request(R"("auth_logout_everywhere")")},
      {"a cancel with nothing pending cancels a provider sign-in without an attempt",
       {"desktop_cancel_sign_in"},
       "ok null\n",
       request(R"({"auth_cancel":{"attempt":null}})")},
      {"a provider sign-in opens the daemon's authorization address in the browser",
       {"desktop_sign_in", R"({"provider":"google"})"},
       "opened " + authorization_origin() + "/auth/v1/authorize?provider=google&attempt=2\nok null\n",
       request(R"({"auth_begin":{"provider":"google"}})")},
      {"a provider the page may not name never reaches the daemon",
       {"desktop_sign_in", R"({"provider":"yahoo"})"},
       "err \"invalid args `provider` for command `desktop_sign_in`: unknown variant `yahoo`, expected "
       "`apple` or "
       "`google`\"\n",
       ""},
      {"onboarding answers the player's snapshot; a read forwards its kind alone",
       {"desktop_onboarding", R"({"playerId":"player-demo","action":{"kind":"read","extra":1}})"},
       "ok " + demo_onboarding + "\n",
       request(R"({"onboarding":{"player_id":"player-demo","action":{"kind":"read"}}})")},
      {"onboarding for a player who is not signed in gives the daemon's code",
       {"desktop_onboarding", R"({"playerId":"player-other","action":{"kind":"read"}})"},
       "err \"sign_in_required\"\n",
       request(R"({"onboarding":{"player_id":"player-other","action":{"kind":"read"}}})")},
      {"the daemon's refusal of an onboarding change gives its code",
       {"desktop_onboarding",
        R"({"playerId":"player-demo","action":{"kind":"setup_profile","handle":"ada","displayName":"Ada","expectedVersion":3}})"},
       "err \"handle_locked\"\n",
       request(R"({"onboarding":{"player_id":"player-demo","action":{"kind":"setup_profile","handle":"ada",)"
               R"("displayName":"Ada","expectedVersion":3}}})")},
      {"an onboarding action with a member its kind does not have never reaches the daemon",
       {"desktop_onboarding",
        R"({"playerId":"player-demo","action":{"kind":"update_profile","handle":"x","displayName":"A","expectedVersion":1}})"},
       "err \"invalid args `action` for command `desktop_onboarding`: unknown field `handle`, expected "
       "`displayName` or `expectedVersion`\"\n",
       ""},
  };
  // A fresh world for each row keeps the logs apart: logged() returns the whole file, so a shared
  // daemon would carry one row's requests into the next row's comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    World world;
    std::vector<std::string> args{"invoke"};
    args.insert(args.end(), c.invoke.begin(), c.invoke.end());
    // The probe has to run before the log is read, since logged() returns the file as it stands at
    // that moment.
    EXPECT_EQ(world.probe(args), c.out);
    EXPECT_EQ(world.logged(), c.requests);
  }
}

// `requests` stays empty in these rows and is not compared, as there is no daemon to keep a log;
// the page's answer is the whole result.
TEST(AccountCommands, AnswerTheirFixedMessagesWithoutADaemon) {
  const Case cases[] = {
      {"sign-out", {"desktop_sign_out"}, std::string(kAccountChangeFailed), ""},
      {"sign-out everywhere", {"desktop_sign_out_everywhere"}, std::string(kAccountChangeFailed), ""},
      {"cancel", {"desktop_cancel_sign_in"}, std::string(kAccountChangeFailed), ""},
      {"sign-in",
       {"desktop_sign_in", R"({"provider":"apple"})"},
       "err \"Could not start sign-in. Please try again.\"\n",
       ""},
      {"onboarding",
       {"desktop_onboarding", R"({"playerId":"p","action":{"kind":"read"}})"},
       "err \"unavailable\"\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // With `running` false the world's constructor skips start(), and the scenario is left unset
    // because nothing would use it.
    World world({.running = false});
    std::vector<std::string> args{"invoke"};
    args.insert(args.end(), c.invoke.begin(), c.invoke.end());
    EXPECT_EQ(world.probe(args), c.out);
  }
}

// Here the begin succeeds and the address it returns is refused. The attempt is then cancelled by
// its number, 2, unlike the page's own cancel command, which sends null.
TEST(AccountCommands, AnAuthorizationAddressWithAnEmptyFragmentIsNeverOpenedAndItsAttemptIsCancelled) {
  World world({.scenario = "auth-url-fragment"});
  // Equality on the full output also proves that no "opened" line came before the error.
  EXPECT_EQ(world.probe({"invoke", "desktop_sign_in", R"({"provider":"google"})"}),
            "err \"Could not start sign-in. Please try again.\"\n");
  EXPECT_EQ(world.logged(),
            request(R"({"auth_begin":{"provider":"google"}})") + request(R"({"auth_cancel":{"attempt":2}})"));
}

// Four probe runs share one daemon, so its log grows from run to run and is compared once at the
// end, in order.
TEST(AccountCommands, AProviderSignInCanBeCancelledAndStartedAgain) {
  World world;
  EXPECT_EQ(world.probe({"invoke", "desktop_sign_out"}), "ok null\n");
  // Just the start of the output is fixed, up to the provider; the attempt number that follows is
  // left open.
  const std::string begun = world.probe({"invoke", "desktop_sign_in", R"({"provider":"apple"})"});
  EXPECT_TRUE(begun.starts_with("opened " + authorization_origin() + "/auth/v1/authorize?provider=apple"))
      << begun;
  EXPECT_EQ(world.probe({"invoke", "desktop_cancel_sign_in"}), "ok null\n");
  const std::string again = world.probe({"invoke", "desktop_sign_in", R"({"provider":"google"})"});
  EXPECT_TRUE(again.ends_with("ok null\n")) << again;
  // The cancel is logged with a null attempt although an earlier run had begun one, and the second
  // begin still goes through after it.
  EXPECT_EQ(world.logged(), request(R"("auth_logout")") + request(R"({"auth_begin":{"provider":"apple"}})") +
                                request(R"({"auth_cancel":{"attempt":null}})") +
                                request(R"({"auth_begin":{"provider":"google"}})"));
}

}  // namespace
