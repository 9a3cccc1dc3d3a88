// The ideas board's commands through the real orlume-probe and the stand-in daemon's demo board:
// what each command sends (the daemon's request log), what the page receives, and the request bound
// an idea board action gets from its kind.

#include <gtest/gtest.h>

#include <string>

#include "orlume/testing/probe_world.hpp"

namespace {

using orlume::testing::ProbeWorld;

std::string request(const std::string& command) {
  return R"({"version":16,"command":)" + command + "}";
}

struct Case {
  const char* why;
  const char* command;
  std::string arguments;
  std::string sent;    // the one request, or empty when nothing may be sent
  std::string answer;  // the start of the probe's answer line
};

void expect_cases(ProbeWorld& world, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto outcome = world.invoke(c.command, c.arguments);
    if (c.sent.empty()) {
      EXPECT_TRUE(outcome.sent.empty());
    } else {
      ASSERT_EQ(outcome.sent.size(), 1u);
      EXPECT_EQ(outcome.sent.front(), c.sent);
    }
    EXPECT_TRUE(outcome.out.starts_with(c.answer)) << outcome.out;
  }
}

// A PNG file of `size` bytes (at least 9) in Base64: the signature, then zeros.
std::string png_base64(std::size_t size) {
  std::string text = "iVBORw0KGgoA";  // the signature and one zero byte
  for (std::size_t bytes = 9; bytes < size; bytes += 3)
    text += size - bytes >= 3 ? "AAAA" : (size - bytes == 2 ? "AAA=" : "AA==");
  return text;
}

TEST(IdeaCommands, EachCommandSendsItsRecordAndAnswersTheDaemonsReply) {
  ProbeWorld world;
  ASSERT_TRUE(world.ready());
  expect_cases(world, {
      {"the board's New list", "desktop_ideas", R"({"query":{"kind":"list","sort":"new"}})",
       request(R"({"ideas":{"query":{"kind":"list","sort":"new","status":null,"cursor":null}}})"),
       R"(ok {"kind":"page","items":[{"id":"idea-10",)"},
      {"one idea in full, its claims always present", "desktop_ideas", R"({"query":{"kind":"one","id":"idea-4"}})",
       request(R"({"ideas":{"query":{"kind":"one","id":"idea-4"}}})"), R"(ok {"kind":"one","idea":{"id":"idea-4",)"},
      {"an unknown query member sends nothing", "desktop_ideas", R"({"query":{"kind":"one","id":"i","x":1}})", "",
       R"(err "invalid args `query` for command `desktop_ideas`: unknown field `x`, expected `id`)"},
      {"a cursor never handed out", "desktop_ideas", R"({"query":{"kind":"list","sort":"top","cursor":"c"}})",
       request(R"({"ideas":{"query":{"kind":"list","sort":"top","status":null,"cursor":"c"}}})"),
       "err \"Ideas couldn\u2019t load. Try again in a moment.\""},
      {"a read drops its extra members", "desktop_idea",
       R"({"playerId":"player-demo","ideaId":"idea-2","action":{"kind":"read","liked":true}})",
       request(R"({"idea":{"player_id":"player-demo","idea_id":"idea-2","action":{"kind":"read"}}})"),
       R"(ok {"playerId":"player-demo","ideaId":"idea-2","liked":false,"likes":377,"viewer":{"ownClaimId":null,"canClaim":true)"},
      {"a like", "desktop_idea", R"({"playerId":"player-demo","ideaId":"idea-2","action":{"kind":"like","liked":true}})",
       request(R"({"idea":{"player_id":"player-demo","idea_id":"idea-2","action":{"kind":"like","liked":true}}})"),
       R"(ok {"playerId":"player-demo","ideaId":"idea-2","liked":true,"likes":378,)"},
      {"an idea that is not there", "desktop_idea", R"({"playerId":"player-demo","ideaId":"gone","action":{"kind":"claim"}})",
       request(R"({"idea":{"player_id":"player-demo","idea_id":"gone","action":{"kind":"claim","gameId":null}}})"),
       R"(err "not_found")"},
      {"another player's request", "desktop_idea", R"({"playerId":"p9","ideaId":"idea-2","action":{"kind":"read"}})",
       request(R"({"idea":{"player_id":"p9","idea_id":"idea-2","action":{"kind":"read"}}})"), R"(err "sign_in_required")"},
      {"no player id reads nothing further", "desktop_idea", R"({"ideaId":"idea-2"})", "",
       R"(err "invalid args `playerId`)"},
      {"the player's liked ideas", "desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"mine","list":"likes"}})",
       request(R"({"idea_board":{"player_id":"player-demo","action":{"kind":"mine","list":"likes","cursor":null}}})"),
       R"(ok {"kind":"mine","playerId":"player-demo","items":[{"idea":{"id":"idea-2",)"},
      {"an image of a type it is not", "desktop_idea_board",
       R"({"playerId":"player-demo","action":{"kind":"image","contentType":"image/jpeg","data":")" + png_base64(64) + R"("}})",
       request(R"({"idea_board":{"player_id":"player-demo","action":{"kind":"image","contentType":"image/jpeg","data":")" +
               png_base64(64) + R"("}}})"),
       R"(err "invalid_request")"},
  });
}

TEST(IdeaCommands, AnImageUploadMayCarrySevenMegabytesWhereAPostIsRefusedUnsent) {
  ProbeWorld world;
  ASSERT_TRUE(world.ready());
  // A 5,242,880-byte file: 6,990,508 characters of Base64, a request of about 7 MB.
  const std::string data = png_base64(5'242'880);
  ASSERT_EQ(data.size(), 6'990'508u);
  const auto upload = world.invoke(
      "desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"image","contentType":"image/png","data":")" + data + R"("}})");
  ASSERT_EQ(upload.sent.size(), 1u);
  EXPECT_GT(upload.sent.front().size(), 6'990'508u);
  EXPECT_EQ(upload.out, "ok {\"kind\":\"image\",\"playerId\":\"player-demo\",\"imageId\":\"idea-image-1\"}\n");

  const auto too_big = world.invoke(
      "desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"image","contentType":"image/png","data":")" +
                                png_base64(5'242'881) + R"("}})");
  EXPECT_EQ(too_big.out, "err \"invalid_request\"\n");

  const std::string title(40 * 1024, 't');
  const auto post = world.invoke("desktop_idea_board",
                                 R"({"playerId":"player-demo","action":{"kind":"post","title":")" + title +
                                     R"(","body":"b","tags":[],"imageIds":[],"key":"k1"}})");
  EXPECT_TRUE(post.sent.empty());
  EXPECT_EQ(post.out, "err \"unavailable\"\n");
  const auto comment = world.invoke(
      "desktop_idea", R"({"playerId":"player-demo","ideaId":"idea-1","action":{"kind":"comment","body":")" + title +
                          R"(","key":"k2"}})");
  EXPECT_TRUE(comment.sent.empty());
  EXPECT_EQ(comment.out, "err \"unavailable\"\n");

  // The uploaded image posts with the idea, once, and is served back by its id only.
  const auto posted = world.invoke("desktop_idea_board",
                                   R"({"playerId":"player-demo","action":{"kind":"post","title":"Lighthouse","body":"b","tags":["Cozy"],"imageIds":["idea-image-1"],"key":"k3"}})");
  EXPECT_EQ(posted.out, "ok {\"kind\":\"posted\",\"playerId\":\"player-demo\",\"ideaId\":\"idea-posted-1\"}\n");
  const auto again = world.invoke("desktop_idea_board",
                                  R"({"playerId":"player-demo","action":{"kind":"post","title":"Other","body":"b","tags":[],"imageIds":["idea-image-1"],"key":"k4"}})");
  EXPECT_EQ(again.out, "err \"image_not_ready\"\n");
  const auto never = world.invoke("desktop_artwork", R"({"path":"idea-image-9"})");
  EXPECT_EQ(never.out, "err \"Artwork unavailable\"\n");
}

TEST(IdeaCommands, TheBoardsRulesAnswerTheirProblemCodes) {
  ProbeWorld world("idea-problems");
  ASSERT_TRUE(world.ready());
  const auto post = [&](const std::string& title, const std::string& key) {
    return world.invoke("desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"post","title":")" +
                                                  title + R"(","body":"b","tags":[],"imageIds":[],"key":")" + key + R"("}})")
        .out;
  };
  EXPECT_EQ(post("text_not_allowed", "a"), "err \"text_not_allowed\"\n");
  EXPECT_EQ(post("Idea one", "k1"), "ok {\"kind\":\"posted\",\"playerId\":\"player-demo\",\"ideaId\":\"idea-posted-1\"}\n");
  EXPECT_EQ(post("Idea one", "k1"), "ok {\"kind\":\"posted\",\"playerId\":\"player-demo\",\"ideaId\":\"idea-posted-1\"}\n")
      << "a retry with the same key posts nothing new";
  EXPECT_EQ(post(" idea ONE ", "k2"), "err \"idea_duplicate\"\n");
  for (const char* title : {"Two", "Three", "Four", "Five"}) EXPECT_TRUE(post(title, title).starts_with("ok "));
  EXPECT_EQ(post("Six", "k6"), "err \"daily_limit\"\n");

  const auto act = [&](const std::string& idea, const std::string& action) {
    return world.invoke("desktop_idea", R"({"playerId":"player-demo","ideaId":")" + idea + R"(","action":)" + action + "}").out;
  };
  EXPECT_TRUE(act("idea-posted-1", R"({"kind":"edit","title":"Better","expectedRevision":1,"key":"e1"})").starts_with("ok "));
  EXPECT_EQ(act("idea-posted-1", R"({"kind":"edit","title":"Stale","expectedRevision":1,"key":"e2"})"), "err \"conflict\"\n");
  EXPECT_EQ(act("idea-2", R"({"kind":"edit","title":"Mine now","expectedRevision":1,"key":"e3"})"), "err \"forbidden\"\n");
  EXPECT_EQ(act("idea-1", R"({"kind":"comment","body":"rate_limited","key":"c1"})"), "err \"rate_limited\"\n");
  for (const char* idea : {"idea-5", "idea-6", "idea-7"}) EXPECT_TRUE(act(idea, R"({"kind":"claim"})").starts_with("ok "));
  EXPECT_EQ(act("idea-5", R"({"kind":"claim"})"), "err \"already_claimed\"\n");
  EXPECT_EQ(act("idea-8", R"({"kind":"claim"})"), "err \"claim_limit\"\n");
  EXPECT_EQ(act("idea-5", R"({"kind":"link","claimId":"idea-5-claim-1","gameId":"nope"})"), "err \"game_not_eligible\"\n");
}

namespace failures {

struct Failure {
  const char* command;
  const char* arguments;
  const char* answer;  // the probe's answer line
};

const Failure kFailures[] = {
    {"desktop_ideas", R"({"query":{"kind":"list","sort":"top"}})", "err \"Ideas couldn\u2019t load. Try again in a moment.\"\n"},
    {"desktop_idea", R"({"playerId":"player-demo","ideaId":"idea-1","action":{"kind":"read"}})", "err \"unavailable\"\n"},
    {"desktop_idea_board", R"({"playerId":"player-demo","action":{"kind":"mine","list":"likes"}})", "err \"unavailable\"\n"},
};

TEST(IdeaCommands, EachCommandAnswersItsOwnTextForAReplyItCannotRead) {
  for (const char* scenario : {"bad-frame-huge", "trailing-garbage", "version-15"}) {
    ProbeWorld world(scenario);
    ASSERT_TRUE(world.ready());
    for (const Failure& failure : kFailures) {
      SCOPED_TRACE(std::string(scenario) + " " + failure.command);
      EXPECT_EQ(world.invoke(failure.command, failure.arguments).out, failure.answer);
    }
  }
}

// The public reads give up after their 22 s; the player's actions wait 60 s and are not run here.
TEST(IdeaCommands, IdeasGiveUpWithTheirTextWhenTheDaemonNeverAnswers) {
  ProbeWorld world("never-answer");
  ASSERT_TRUE(world.ready());
  const Failure& ideas = kFailures[0];
  EXPECT_EQ(world.invoke(ideas.command, ideas.arguments).out, ideas.answer);
}

}  // namespace failures

}  // namespace
