// The ideas board's commands through the real orlume-probe and the stand-in daemon's demo board:
// what each command sends (the daemon's request log), what the page receives, and the request bound
// an idea board action gets from its kind. Their deadlines are tested on the application's wiring,
// where they can be shortened.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "orlume/testing/application_world.hpp"
#include "orlume/testing/probe_world.hpp"

namespace orlume::native::ideas {
namespace {

namespace t = orlume::testing;
using namespace std::chrono_literals;
using t::expect_probe_cases;
using t::logged_request;
using t::ProbeWorld;

// A PNG file of `size` bytes (at least 9) in Base64: the signature, then zeros.
std::string png_base64(std::size_t size) {
  // Twelve characters hold 9 bytes, so a `size` below 9 still gives a 9-byte file.
  std::string text = "iVBORw0KGgoA";  // the signature and one zero byte
  // Each step adds up to three zero bytes as four characters, padding only the last group. For 64
  // bytes, 55 remain after the first 9: 18 full groups, then one byte as "AA==", 88 characters in
  // all.
  for (std::size_t bytes = 9; bytes < size; bytes += 3)
    text += size - bytes >= 3 ? "AAAA" : (size - bytes == 2 ? "AAA=" : "AA==");
  return text;
}

TEST(IdeaCommands, EachCommandSendsItsRecordAndAnswersTheDaemonsReply) {
  ProbeWorld world;
  ASSERT_TRUE(world.ready());
  // The rows share one daemon, so their order matters: the read sees idea-2 with 377 likes and the
  // like then makes it 378. An empty request column means nothing may be sent. Optional members
  // the page left out, such as `status`, `cursor` and `gameId`, are expected in the request as
  // explicit nulls. Most expected answers stop partway through the record, so they pin its opening
  // members and not the rest.
  expect_probe_cases(
      world,
      {
          {"the board's New list", "desktop_ideas", R"({"query":{"kind":"list","sort":"new"}})",
           logged_request(R"({"ideas":{"query":{"kind":"list","sort":"new","status":null,"cursor":null}}})"),
           R"(ok {"kind":"page","items":[{"id":"idea-10",)"},
          {"one idea in full, its claims always present", "desktop_ideas",
           R"({"query":{"kind":"one","id":"idea-4"}})",
           logged_request(R"({"ideas":{"query":{"kind":"one","id":"idea-4"}}})"),
           R"(ok {"kind":"one","idea":{"id":"idea-4",)"},
          {"an unknown query member sends nothing", "desktop_ideas",
           R"({"query":{"kind":"one","id":"i","x":1}})", "",
           R"(err "invalid args `query` for command `desktop_ideas`: unknown field `x`, expected `id`)"},
          {"a cursor never handed out", "desktop_ideas",
           R"({"query":{"kind":"list","sort":"top","cursor":"c"}})",
           logged_request(R"({"ideas":{"query":{"kind":"list","sort":"top","status":null,"cursor":"c"}}})"),
           "err \"Ideas couldn\u2019t load. Try again in a moment.\""},
          {"a read drops its extra members", "desktop_idea",
           R"({"playerId":"player-demo","ideaId":"idea-2","action":{"kind":"read","liked":true}})",
           logged_request(
               R"({"idea":{"player_id":"player-demo","idea_id":"idea-2","action":{"kind":"read"}}})"),
           R"(ok {"playerId":"player-demo","ideaId":"idea-2","liked":false,"likes":377,"viewer":{"ownClaimId":null,"canClaim":true)"},
          {"a like", "desktop_idea",
           R"({"playerId":"player-demo","ideaId":"idea-2","action":{"kind":"like","liked":true}})",
           logged_request(
               R"({"idea":{"player_id":"player-demo","idea_id":"idea-2","action":{"kind":"like","liked":true}}})"),
           R"(ok {"playerId":"player-demo","ideaId":"idea-2","liked":true,"likes":378,)"},
          {"an idea that is not there", "desktop_idea",
           R"({"playerId":"player-demo","ideaId":"gone","action":{"kind":"claim"}})",
           logged_request(
               R"({"idea":{"player_id":"player-demo","idea_id":"gone","action":{"kind":"claim","gameId":null}}})"),
           R"(err "not_found")"},
          {"another player's request", "desktop_idea",
           R"({"playerId":"p9","ideaId":"idea-2","action":{"kind":"read"}})",
           logged_request(R"({"idea":{"player_id":"p9","idea_id":"idea-2","action":{"kind":"read"}}})"),
           R"(err "sign_in_required")"},
          {"no player id reads nothing further", "desktop_idea", R"({"ideaId":"idea-2"})", "",
           R"(err "invalid args `playerId`)"},
          {"the player's liked ideas", "desktop_idea_board",
           R"({"playerId":"player-demo","action":{"kind":"mine","list":"likes"}})",
           logged_request(
               R"({"idea_board":{"player_id":"player-demo","action":{"kind":"mine","list":"likes","cursor":null}}})"),
           R"(ok {"kind":"mine","playerId":"player-demo","items":[{"idea":{"id":"idea-2",)"},
          {"an image of a type it is not", "desktop_idea_board",
           R"({"playerId":"player-demo","action":{"kind":"image","contentType":"image/jpeg","data":")" +
               png_base64(64) + R"("}})",
           logged_request(
               R"({"idea_board":{"player_id":"player-demo","action":{"kind":"image","contentType":"image/jpeg","data":")" +
               png_base64(64) + R"("}}})"),
           R"(err "invalid_request")"},
      });
}

TEST(IdeaCommands, AnImageUploadMayCarrySevenMegabytesWhereAPostIsRefusedUnsent) {
  ProbeWorld world;
  ASSERT_TRUE(world.ready());
  // A 5,242,880-byte file: 6,990,508 characters of Base64, a request of about 7 MB.
  const std::string data = png_base64(5'242'880);
  // Checks the helper as well as the size: 12 characters for the first 9 bytes, then 1,747,624
  // groups of four, the last one padded for its two bytes.
  ASSERT_EQ(data.size(), 6'990'508u);
  const auto upload = world.invoke(
      "desktop_idea_board",
      R"({"playerId":"player-demo","action":{"kind":"image","contentType":"image/png","data":")" + data +
          R"("}})");
  // Asserted rather than expected, because front() on an empty list is undefined behaviour.
  ASSERT_EQ(upload.sent.size(), 1u);
  EXPECT_GT(upload.sent.front().size(), 6'990'508u);
  EXPECT_EQ(upload.out,
            "ok {\"kind\":\"image\",\"playerId\":\"player-demo\",\"imageId\":\"idea-image-1\"}\n");

  // One byte more fills the last group instead of padding it, so this text is also 6,990,508
  // characters long. Only the decoded size tells the two files apart; a limit on the encoded
  // length would let this one through.
  const auto too_big = world.invoke(
      "desktop_idea_board",
      R"({"playerId":"player-demo","action":{"kind":"image","contentType":"image/png","data":")" +
          png_base64(5'242'881) + R"("}})");
  EXPECT_EQ(too_big.out, "err \"invalid_request\"\n");

  // A 40,960-byte title is tiny beside the image above, yet too large for a post or a comment. The
  // pair shows that the request bound follows the kind of action: `image` and `post` go through
  // the same command and get different bounds.
  const std::string title(40 * 1024, 't');
  const auto post =
      world.invoke("desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"post","title":")" +
                                             title + R"(","body":"b","tags":[],"imageIds":[],"key":"k1"}})");
  // The empty log is what separates a refusal on this side from one by the daemon, since the page
  // sees only "unavailable".
  EXPECT_TRUE(post.sent.empty());
  EXPECT_EQ(post.out, "err \"unavailable\"\n");
  const auto comment = world.invoke(
      "desktop_idea", R"({"playerId":"player-demo","ideaId":"idea-1","action":{"kind":"comment","body":")" +
                          title + R"(","key":"k2"}})");
  EXPECT_TRUE(comment.sent.empty());
  EXPECT_EQ(comment.out, "err \"unavailable\"\n");

  // The uploaded image posts with the idea, once, and is served back by its id only.
  const auto posted = world.invoke(
      "desktop_idea_board",
      R"({"playerId":"player-demo","action":{"kind":"post","title":"Lighthouse","body":"b","tags":["Cozy"],"imageIds":["idea-image-1"],"key":"k3"}})");
  EXPECT_EQ(posted.out,
            "ok {\"kind\":\"posted\",\"playerId\":\"player-demo\",\"ideaId\":\"idea-posted-1\"}\n");
  // Title and key are both new here, so the refusal can only come from the image, which the post
  // before has used up.
  const auto again = world.invoke(
      "desktop_idea_board",
      R"({"playerId":"player-demo","action":{"kind":"post","title":"Other","body":"b","tags":[],"imageIds":["idea-image-1"],"key":"k4"}})");
  EXPECT_EQ(again.out, "err \"image_not_ready\"\n");
  // An image id that no upload in this world returned.
  const auto never = world.invoke("desktop_artwork", R"({"path":"idea-image-9"})");
  EXPECT_EQ(never.out, "err \"Artwork unavailable\"\n");
}

TEST(IdeaCommands, TheBoardsRulesAnswerTheirProblemCodes) {
  ProbeWorld world("idea-problems");
  ASSERT_TRUE(world.ready());
  // Title and key are pasted into the JSON unescaped, so they must not contain quotes or
  // backslashes.
  const auto post = [&](const std::string& title, const std::string& key) {
    return world
        .invoke("desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"post","title":")" +
                                          title + R"(","body":"b","tags":[],"imageIds":[],"key":")" + key +
                                          R"("}})")
        .out;
  };
  // In this scenario the title itself names the problem to answer with.
  EXPECT_EQ(post("text_not_allowed", "a"), "err \"text_not_allowed\"\n");
  EXPECT_EQ(post("Idea one", "k1"),
            "ok {\"kind\":\"posted\",\"playerId\":\"player-demo\",\"ideaId\":\"idea-posted-1\"}\n");
  EXPECT_EQ(post("Idea one", "k1"),
            "ok {\"kind\":\"posted\",\"playerId\":\"player-demo\",\"ideaId\":\"idea-posted-1\"}\n")
      << "a retry with the same key posts nothing new";
  // A new key, so this is no retry: the titles match once case and the surrounding spaces are
  // ignored.
  EXPECT_EQ(post(" idea ONE ", "k2"), "err \"idea_duplicate\"\n");
  // Each title doubles as its own key. With "Idea one" these make five posts, which fills the
  // day's allowance; the retry and the refused posts did not count towards it, or "Five" would
  // fail already.
  for (const char* title : {"Two", "Three", "Four", "Five"})
    EXPECT_TRUE(post(title, title).starts_with("ok "));
  EXPECT_EQ(post("Six", "k6"), "err \"daily_limit\"\n");

  // Here `action` is a whole JSON object and goes in unquoted, while `idea` is placed inside a
  // string.
  const auto act = [&](const std::string& idea, const std::string& action) {
    return world
        .invoke("desktop_idea",
                R"({"playerId":"player-demo","ideaId":")" + idea + R"(","action":)" + action + "}")
        .out;
  };
  EXPECT_TRUE(act("idea-posted-1", R"({"kind":"edit","title":"Better","expectedRevision":1,"key":"e1"})")
                  .starts_with("ok "));
  // The edit before moved the idea past revision 1, so a second edit that still expects 1 is
  // stale. Its key is new, which keeps it from being answered as a retry.
  EXPECT_EQ(act("idea-posted-1", R"({"kind":"edit","title":"Stale","expectedRevision":1,"key":"e2"})"),
            "err \"conflict\"\n");
  // Refused for its owner: idea-2 was not posted by this player.
  EXPECT_EQ(act("idea-2", R"({"kind":"edit","title":"Mine now","expectedRevision":1,"key":"e3"})"),
            "err \"forbidden\"\n");
  EXPECT_EQ(act("idea-1", R"({"kind":"comment","body":"rate_limited","key":"c1"})"),
            "err \"rate_limited\"\n");
  // Three claims reach the limit, and the checks below depend on all three being held.
  for (const char* idea : {"idea-5", "idea-6", "idea-7"})
    EXPECT_TRUE(act(idea, R"({"kind":"claim"})").starts_with("ok "));
  // The limit is already reached at this point, so this also pins the order of the rules: a claim
  // the player holds is reported before the limit is.
  EXPECT_EQ(act("idea-5", R"({"kind":"claim"})"), "err \"already_claimed\"\n");
  EXPECT_EQ(act("idea-8", R"({"kind":"claim"})"), "err \"claim_limit\"\n");
  // The claim id is the one made for idea-5 in the loop above, so the unknown game is what gets
  // refused.
  EXPECT_EQ(act("idea-5", R"({"kind":"link","claimId":"idea-5-claim-1","gameId":"nope"})"),
            "err \"game_not_eligible\"\n");
}

namespace failures {

// A well-formed call and the error its command gives when the daemon fails it. Both tests below
// use these rows, one through the probe and one on the application's wiring.
struct Failure {
  const char* command;
  const char* arguments;
  const char* answer;  // the page's error value
};

const Failure kFailures[] = {
    {"desktop_ideas", R"({"query":{"kind":"list","sort":"top"}})",
     "\"Ideas couldn\u2019t load. Try again in a moment.\""},
    {"desktop_idea", R"({"playerId":"player-demo","ideaId":"idea-1","action":{"kind":"read"}})",
     "\"unavailable\""},
    {"desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"mine","list":"likes"}})",
     "\"unavailable\""},
};

TEST(IdeaCommands, EachCommandAnswersItsOwnTextForAReplyItCannotRead) {
  for (const char* scenario : {"bad-frame-huge", "trailing-garbage", "version-15"}) {
    // One world serves all three commands, so a reply that could not be read must not spoil the
    // calls after it.
    ProbeWorld world(scenario);
    ASSERT_TRUE(world.ready());
    for (const Failure& failure : kFailures) {
      SCOPED_TRACE(std::string(scenario) + " " + failure.command);
      // The table holds only the JSON value; the probe prints it after "err " and ends the line.
      EXPECT_EQ(world.invoke(failure.command, failure.arguments).out,
                "err " + std::string(failure.answer) + "\n");
    }
  }
}

// The application's wiring with the daemon deadlines shortened, far below the kinds' 22 and 60 s and
// the call's own limit, against a daemon that takes every request and never answers. A second still
// leaves a loaded machine time to connect and send before the deadline passes.
class IdeaDeadlines : public ::testing::Test {
 protected:
  // Static because it runs while `application_` is being initialised and needs nothing from the
  // fixture. The deadlines have to be in the state before the application is built from it.
  static ApplicationState with_short_deadlines() {
    ApplicationState state;
    state.deadlines = std::make_shared<daemon::Deadlines>(daemon::Deadlines{.shortened = 1s});
    return state;
  }

  test::ApplicationWorld application_{{.scenario = "never-answer"}, {.state = with_short_deadlines()}};
};

TEST_F(IdeaDeadlines, EachCommandSendsItsRequestAndGivesUpWithItsTextOnceItsDeadlinePasses) {
  ASSERT_TRUE(application_.ready());
  for (const Failure& failure : kFailures) {
    SCOPED_TRACE(failure.command);
    // Counted afresh for each command, as the log keeps growing across the loop.
    const std::size_t before = application_.requests().size();
    // The 10 s limit is ten times the shortened deadline, so an answer within it shows the command
    // gave up by itself and not that the test stopped waiting.
    const auto answer = application_.call(failure.command, failure.arguments, "main", 10s);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.json, failure.answer);
    // Without this check a command that failed before sending would pass with the same text. The
    // equality also asks for a single request: a second one already logged at the first look would
    // keep the condition false until the limit.
    EXPECT_TRUE(
        application_.backend->run_until([&] { return application_.requests().size() == before + 1; }, 10s))
        << "the request reached the daemon";
  }
}

}  // namespace failures

}  // namespace
}  // namespace orlume::native::ideas
