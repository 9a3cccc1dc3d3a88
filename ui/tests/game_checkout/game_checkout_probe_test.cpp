// The player's answers to an in-game purchase prompt through the real orlume-probe and the stand-in
// daemon: each answer moves the prompt as the demo world does, a confirm pays from the sparks wallet
// (250 sparks in the demo), and what the daemon refuses reaches the page as its problem code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/probe_world.hpp"

namespace {

namespace t = orlume::testing;

std::string prompt(
    std::uint64_t total,
    const std::string& tail =
        R"("state":"awaiting_approval","expiresAt":"t","lines":[{"name":"Lamp oil","quantity":1,"unitSparks":15,"lineSparks":15}],"totalSparks":)") {
  return R"({"id":"prompt-1","playerId":"player-demo","gameId":"g-lantern","gameName":"Lantern Circuit","gamePid":4242,"requestId":"request-1","version":2,)" +
         tail + std::to_string(total);
}

// One stand-in daemon on the shipped demo data with one open prompt for `total` sparks.
class PromptWorld : public t::ProbeWorld {
 public:
  explicit PromptWorld(std::uint64_t total)
      : ProbeWorld(
            "normal",
            {{"game_checkout.json",
              R"({"push_interval_ms":1000,"states":[{"state":"game_checkout","version":16,"checkout":{"revision":1,"prompt":)" +
                  prompt(total) + R"(,"decided":false}}}]})"}}) {
    EXPECT_TRUE(ready());
  }

  std::string answer(const std::string& action) {
    const auto outcome =
        invoke("desktop_game_checkout", R"({"playerId":"player-demo","action":)" + action + "}");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    return outcome.out;
  }
};

struct Case {
  const char* why;
  std::uint64_t total;
  std::string action;
  std::string contains;  // in the probe's answer line
};

TEST(GameCheckoutProbe, EachAnswerMovesThePromptAsTheDemoWorldDoes) {
  const std::vector<Case> cases{
      {"a confirm pays from the wallet", 15, R"({"kind":"confirm","promptId":"prompt-1","version":2})",
       R"("state":"purchased","expiresAt":"t")"},
      {"the balance after paying", 15, R"({"kind":"confirm","promptId":"prompt-1","version":2})",
       R"("balance":235,)"},
      {"a confirm beyond the wallet is rejected", 900,
       R"({"kind":"confirm","promptId":"prompt-1","version":2})", R"("state":"rejected")"},
      {"for want of sparks", 900, R"({"kind":"confirm","promptId":"prompt-1","version":2})",
       R"("errorCode":"insufficient_funds","decided":true)"},
      {"a confirm of older terms", 15, R"({"kind":"confirm","promptId":"prompt-1","version":1})",
       R"(err "changed")"},
      {"a cancel declines", 15, R"({"kind":"cancel","promptId":"prompt-1"})", R"("state":"declined")"},
      {"a check answers the state", 15, R"({"kind":"check","promptId":"prompt-1"})",
       R"(ok {"revision":1,"prompt":{"id":"prompt-1")"},
      {"a dismiss closes the prompt", 15, R"({"kind":"dismiss","promptId":"prompt-1"})",
       R"(ok {"revision":2,"prompt":null})"},
      {"an answer to another prompt", 15, R"({"kind":"cancel","promptId":"prompt-0"})", R"(err "expired")"},
      {"a cancel with a version is refused before the daemon", 15,
       R"({"kind":"cancel","promptId":"prompt-1","version":2})",
       "unknown field `version`, expected `promptId`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PromptWorld world(c.total);
    const std::string out = world.answer(c.action);
    EXPECT_NE(out.find(c.contains), std::string::npos) << out;
  }
}

}  // namespace
