// The settings, referral and passport commands through the real orlume-probe and the stand-in daemon
// on its demo data: what each sends (the daemon's request log), what the page receives, and what is
// refused before anything is sent.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "account_world.hpp"

namespace {

using orlume::testing::AccountDaemon;
using orlume::testing::AccountWorld;
using orlume::testing::request_line;

// One probe call with its exact expected effects. An empty requests string means the command was
// refused before the daemon saw it.
struct Case {
  const char* why;
  std::vector<std::string> invoke;
  std::string out;       // the probe's whole output
  std::string requests;  // the daemon's log, in order
};

// Compares the whole output and the whole log, so an additional request or a changed byte fails
// the case.
void play(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new world for each case keeps earlier requests out of the log and earlier changes out of
    // the daemon's answers.
    AccountWorld world;
    std::vector<std::string> args{"invoke"};
    args.insert(args.end(), c.invoke.begin(), c.invoke.end());
    EXPECT_EQ(world.probe(args), c.out);
    EXPECT_EQ(world.logged(), c.requests);
  }
}

// The demo player's preferences before any save; version 1 is what a first save must name.
const std::string DEMO_PREFERENCES =
    R"({"kind":"preferences","playerId":"player-demo","language":"","contentRegion":"","version":1})";
// Left open after the name, so the tests can match the first item without fixing its remaining
// members.
const std::string PASSPORT_ITEM_HEAD =
    R"({"ownedItemId":"owned-founder","definitionId":"stamp-founder","name":"Founder")";

// Reading kinds lose unknown members on the way, while changing kinds must have exactly their own.
// In the idea_email case the dropped member says true and the answer is still false, so it had no
// effect. The version 18446744073709551615 is the largest 64-bit unsigned value and must appear in
// the log digit for digit. The 4096-character key is well formed but fails on the request's size,
// hence a plain code and an empty log.
TEST(SettingsCommand, DropsTheMembersOfReadingKindsAndRefusesThemOnChangingKinds) {
  play({
      {"preferences with a member of its own reaches the daemon without it",
       {"desktop_settings", R"({"playerId":"player-demo","action":{"kind":"preferences","extra":1}})"},
       "ok " + DEMO_PREFERENCES + "\n",
       request_line(R"({"settings":{"player_id":"player-demo","action":{"kind":"preferences"}}})")},
      {"idea_email likewise",
       {"desktop_settings", R"({"playerId":"player-demo","action":{"enabled":true,"kind":"idea_email"}})"},
       "ok {\"kind\":\"idea_email\",\"playerId\":\"player-demo\",\"enabled\":false}\n",
       request_line(R"({"settings":{"player_id":"player-demo","action":{"kind":"idea_email"}}})")},
      {"a switch with a member it does not have never reaches the daemon",
       {"desktop_settings",
        R"({"playerId":"player-demo","action":{"kind":"set_idea_email","enabled":true,"key":"k","extra":1}})"},
       "err \"invalid args `action` for command `desktop_settings`: unknown field `extra`, expected "
       "`enabled` or "
       "`key`\"\n",
       ""},
      {"a save without its version never reaches the daemon",
       {"desktop_settings",
        R"({"playerId":"player-demo","action":{"kind":"save_preferences","language":"en","contentRegion":"europe"}})"},
       "err \"invalid args `action` for command `desktop_settings`: missing field `expectedVersion`\"\n",
       ""},
      {"a save over an older version gives the daemon's code",
       {"desktop_settings",
        R"({"playerId":"player-demo","action":{"kind":"save_preferences","language":"","contentRegion":"","expectedVersion":18446744073709551615}})"},
       "err \"version_conflict\"\n",
       request_line(
           R"({"settings":{"player_id":"player-demo","action":{"kind":"save_preferences","language":"",)"
           R"("contentRegion":"","expectedVersion":18446744073709551615}}})")},
      {"a key that makes the request too large is never sent",
       {"desktop_settings",
        R"({"playerId":"player-demo","action":{"kind":"set_idea_email","enabled":true,"key":")" +
            std::string(4'096, 'k') + R"("}})"},
       "err \"unavailable\"\n",
       ""},
  });
}

// All steps share one world, because each depends on the version left by the step before.
TEST(SettingsCommand, ASavedChoiceMovesTheVersionOnAndIsReadBack) {
  AccountWorld world;
  const auto save = [&](int version) {
    return world.probe(
        {"invoke", "desktop_settings",
         R"({"playerId":"player-demo","action":{"kind":"save_preferences","language":"da","contentRegion":"asia","expectedVersion":)" +
             std::to_string(version) + "}}"});
  };
  // The save names version 1 and the answer carries version 2; the later read must give this same
  // text.
  const std::string saved =
      R"(ok {"kind":"preferences","playerId":"player-demo","language":"da","contentRegion":"asia","version":2})"
      "\n";
  EXPECT_EQ(save(1), saved);
  // The same call again still expects version 1 while the daemon is at 2, so it conflicts and must
  // leave the saved choice alone.
  EXPECT_EQ(save(1), "err \"version_conflict\"\n");
  EXPECT_EQ(world.probe({"invoke", "desktop_settings",
                         R"({"playerId":"player-demo","action":{"kind":"preferences"}})"}),
            saved);
}

// The table covers refusals, where a missing cursor is sent as null; the calls after it follow the
// pages of a passport that can be read.
TEST(PassportCommands, AskForAPageAndPassTheDaemonsAnswerOn) {
  play({
      {"without a cursor the first page is asked for, and another player's is refused by the daemon",
       {"desktop_passport", R"({"playerId":"p"})"},
       "err \"sign_in_required\"\n",
       request_line(R"({"passport":{"player_id":"p","cursor":null}})")},
      {"a cursor the daemon never handed out",
       {"desktop_passport", R"({"playerId":"player-demo","cursor":"elsewhere"})"},
       "err \"invalid_request\"\n",
       request_line(R"({"passport":{"player_id":"player-demo","cursor":"elsewhere"}})")},
      {"an artwork reference the daemon never handed out",
       {"desktop_passport_artwork",
        R"({"url":"https://cdn.orlume.games/passport/founder/icon","digest":"sha256-x"})"},
       "err \"Artwork unavailable\"\n",
       request_line(
           R"({"passport_artwork":{"url":"https://cdn.orlume.games/passport/founder/icon","digest":"sha256-x"}})")},
  });
  // One world for the successful calls, which need no log check.
  AccountWorld world;
  // An explicit null cursor asks for the first page, just as leaving it out does.
  const std::string first =
      world.probe({"invoke", "desktop_passport", R"({"playerId":"player-demo","cursor":null})"});
  // Only the start and the end of the page are matched, so the items between them can change
  // without breaking the test.
  EXPECT_TRUE(first.starts_with(R"(ok {"playerId":"player-demo","items":[)" + PASSPORT_ITEM_HEAD)) << first;
  EXPECT_TRUE(first.ends_with(R"(],"nextCursor":"passport-page-3"})"
                              "\n"))
      << first;
  // Sends back the cursor that ended the first page; a null nextCursor then marks the last page.
  const std::string second =
      world.probe({"invoke", "desktop_passport", R"({"playerId":"player-demo","cursor":"passport-page-3"})"});
  EXPECT_TRUE(second.ends_with(R"("removed":true}],"nextCursor":null})"
                               "\n"))
      << second;
  // The same address as in the refused case above with another digest, so it is the digest that
  // decides between refusal and a picture.
  const std::string art =
      world.probe({"invoke", "desktop_passport_artwork",
                   R"({"url":"https://cdn.orlume.games/passport/founder/icon","digest":"sha256-founder"})"});
  EXPECT_TRUE(art.starts_with(R"(ok "data:image/svg+xml,)")) << art;
}

// Each of the four commands must fail by itself when no application directory can be found. The
// artwork command answers with a sentence where the others give a code.
TEST(PassportCommands, WithoutADataFolderNothingIsSent) {
  AccountWorld world;
  orlume::testing::ProbeOptions nowhere;
  // Both variables are emptied, since on Linux HOME is the usual fallback when XDG_DATA_HOME is
  // not set.
  nowhere.environment = {{"XDG_DATA_HOME", ""}, {"HOME", ""}};
  const auto ask = [&](const std::string& command, const std::string& args) {
    return orlume::testing::probe({"invoke", command, args}, nowhere).out;
  };
  EXPECT_EQ(ask("desktop_passport", R"({"playerId":"player-demo"})"), "err \"unavailable\"\n");
  EXPECT_EQ(ask("desktop_passport_artwork", R"({"url":"u","digest":"d"})"),
            "err \"Application directory unavailable\"\n");
  EXPECT_EQ(ask("desktop_referrals", R"({"playerId":"player-demo","action":{"kind":"read"}})"),
            "err \"unavailable\"\n");
  EXPECT_EQ(ask("desktop_settings", R"({"playerId":"player-demo","action":{"kind":"preferences"}})"),
            "err \"unavailable\"\n");
  // The daemon is there, and its empty log shows that none of the four calls reached it.
  EXPECT_EQ(world.logged(), "");
}

// The part shared by the read and the invitation answers; it ends in a comma because each case
// appends the remaining allowance and what follows. With 8 of 10 friends joined, two are missing
// for the stamp.
const std::string REFERRALS_HEAD =
    R"({"playerId":"player-demo","handle":"demo","inviteUrl":"https://orlume.games/join/demo","referredCount":8,"goal":10,)";

// Only the shape of an action is checked before sending: an additional member or a kind in the
// wrong case stops there, while an empty address has the right shape and is left to the daemon.
// The invitation leaves 2 of the 3 shown by the read, as each case starts from the full allowance.
TEST(ReferralsCommand, ReadsAndInvitesWithinTodaysAllowance) {
  play({
      {"a read with a member of its own reaches the daemon without it",
       {"desktop_referrals", R"({"playerId":"player-demo","action":{"kind":"read","email":"a@b.c"}})"},
       "ok " + REFERRALS_HEAD +
           R"("invitationsRemainingToday":3,"referrerHandle":"orlume","stamp":{"state":"locked","itemId":"stamp-referral"},"invitation":null})"
           "\n",
       request_line(R"({"referrals":{"player_id":"player-demo","action":{"kind":"read"}}})")},
      {"an invitation counts down the allowance",
       {"desktop_referrals",
        R"({"playerId":"player-demo","action":{"kind":"invite","email":"ada@example.com"}})"},
       "ok " + REFERRALS_HEAD +
           R"("invitationsRemainingToday":2,"referrerHandle":"orlume","stamp":{"state":"locked","itemId":"stamp-referral"},"invitation":{"email":"ada@example.com","alreadyInvited":false}})"
           "\n",
       request_line(
           R"({"referrals":{"player_id":"player-demo","action":{"kind":"invite","email":"ada@example.com"}}})")},
      {"an empty address goes to the daemon, which refuses it",
       {"desktop_referrals", R"({"playerId":"player-demo","action":{"kind":"invite","email":""}})"},
       "err \"invalid_email\"\n",
       request_line(R"({"referrals":{"player_id":"player-demo","action":{"kind":"invite","email":""}}})")},
      {"an invitation with another member is refused before it is sent",
       {"desktop_referrals",
        R"({"playerId":"player-demo","action":{"kind":"invite","email":"a@b.c","name":"A"}})"},
       "err \"invalid args `action` for command `desktop_referrals`: unknown field `name`, expected "
       "`email`\"\n",
       ""},
      {"a kind with a capital letter is refused before it is sent",
       {"desktop_referrals", R"({"playerId":"player-demo","action":{"kind":"Read"}})"},
       "err \"invalid args `action` for command `desktop_referrals`: unknown variant `Read`, expected `read` "
       "or "
       "`invite`\"\n",
       ""},
  });
}

// The order matters: the allowance must be used up before the repeated and the refused invitations
// are tried.
TEST(ReferralsCommand, TheAllowanceRunsOutAndTheLimitIsTheDaemonsCode) {
  AccountWorld world;
  const auto invite = [&](const std::string& email) {
    return world.probe({"invoke", "desktop_referrals",
                        R"({"playerId":"player-demo","action":{"kind":"invite","email":")" + email + "\"}}"});
  };
  // Three new addresses use up the day's allowance of 3.
  for (const char* email : {"a@example.com", "b@example.com", "c@example.com"})
    EXPECT_TRUE(invite(email).starts_with("ok ")) << email;
  // Inviting a known address again succeeds even with nothing left, and is reported as already
  // invited.
  EXPECT_TRUE(
      invite("a@example.com").find(R"("invitation":{"email":"a@example.com","alreadyInvited":true})") !=
      std::string::npos);
  // A fourth new address is the first to meet the limit.
  EXPECT_EQ(invite("d@example.com"), "err \"invitation_limit\"\n");
  EXPECT_EQ(invite("problem+social_age_restricted@example.com"), "err \"social_age_restricted\"\n");
}

// The demo player starts with 8 friends, so two invitations are just enough for the goal of 10.
TEST(ReferralsCommand, TheLastFriendsToJoinUnlockTheStampAndPutItInThePassport) {
  AccountWorld world;
  for (const char* email : {"a@example.com", "b@example.com"}) {
    const std::string invited = world.probe(
        {"invoke", "desktop_referrals",
         R"({"playerId":"player-demo","action":{"kind":"invite","email":")" + std::string(email) + "\"}}"});
    EXPECT_TRUE(invited.starts_with("ok ")) << invited;
  }
  // The friends join and the stamp arrives a moment later, each in the daemon's own time.
  const auto read = [&] {
    return world.probe(
        {"invoke", "desktop_referrals", R"({"playerId":"player-demo","action":{"kind":"read"}})"});
  };
  // A steady clock keeps the deadline right if the system time changes; 20 s is only the upper
  // bound, as the loop ends once the stamp is earned.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string state = read();
  // Waits for the stamp and not for the count, because the stamp comes last. On a timeout the loop
  // just ends, and the checks below fail and print the last answer.
  while (state.find(R"("state":"earned")") == std::string::npos && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state = read();
  }
  // Count and stamp are checked in the same answer, so an earned stamp with fewer than 10 friends
  // would fail.
  EXPECT_NE(state.find(R"("referredCount":10,)"), std::string::npos) << state;
  EXPECT_NE(state.find(R"("stamp":{"state":"earned","itemId":"stamp-referral"})"), std::string::npos)
      << state;
  // Asks another command, to show that the stamp is really in the passport and not only reported
  // by the referrals.
  const std::string passport = world.probe({"invoke", "desktop_passport", R"({"playerId":"player-demo"})"});
  // The new stamp must be the first item, ahead of the founder stamp that heads the untouched demo
  // passport.
  EXPECT_TRUE(passport.starts_with(
      R"(ok {"playerId":"player-demo","items":[{"ownedItemId":"owned-referral-player-demo","definitionId":"stamp-referral","name":"Referral stamp")"))
      << passport;
}

}  // namespace
