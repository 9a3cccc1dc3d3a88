// What the page posts: the checks in their fixed order, the arming rule and the local refusal.

#include <gtest/gtest.h>

#include <string>

#include "fakes.hpp"

namespace orlume::checkout_presenter::testing {
namespace {

using namespace std::chrono_literals;

// The difference between the last two matters to the page: a local refusal answers its request,
// while an ignored message leaves it without any reply.
enum class Outcome { written, refused_locally, ignored };

// What came of one page message: a line on standard output, a local "unavailable" reply to the
// page, or nothing at all.
Outcome outcome_of(World& world, std::string_view message) {
  // Clears what opening the world left behind, so only the effects of this one message are
  // counted.
  world.platform.output.clear();
  world.page.scripts.clear();
  world.post(message);
  // Output is looked at first, so a message that both wrote a line and ran a script would count as
  // written.
  if (!world.platform.output.empty()) return Outcome::written;
  if (!world.page.scripts.empty()) return Outcome::refused_locally;
  return Outcome::ignored;
}

// The id 7 and epoch 5 fit a world opened with open(5). The body goes in as raw JSON, so a case
// can pass any value as the action.
std::string action(std::string_view body) {
  return R"({"kind":"action","id":7,"epoch":5,"action":)" + std::string(body) + "}";
}

// Counts pieces, not bytes: 512 times a two-byte character gives 1,024 bytes.
std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The id is put between the quotes without escaping, so it must hold no quote or backslash.
std::string with_prompt_id(std::string_view kind, const std::string& id) {
  return action(R"({"kind":")" + std::string(kind) + R"(","promptId":")" + id + "\"}");
}

// The panel never becomes key in these cases, so a confirm that passes the earlier checks ends as
// refused_locally. A confirm that is ignored therefore shows that an earlier check stopped it:
// with id 1.5 and version -1, checking the version first would have given a refusal.
TEST(PageAction, EachCheckInItsOrder) {
  struct Case {
    std::string message;
    Outcome outcome;
    const char* why;
  } cases[] = {
      {action(R"({"kind":"cancel","promptId":"p1"})"), Outcome::written, "a well-formed cancel"},
      {R"({"kind":"action","id":7,"epoch":5.0,"action":{"kind":"check","promptId":"p1"}})", Outcome::written,
       "an integral epoch with a fraction"},
      {R"({"kind":"action","id":7,"epoch":4,"action":{"kind":"cancel","promptId":"p1"}})", Outcome::ignored,
       "another epoch"},
      {R"({"kind":"action","id":7,"action":{"kind":"cancel","promptId":"p1"}})", Outcome::ignored,
       "no epoch"},
      {R"({"kind":"action","id":-1,"epoch":5,"action":{"kind":"cancel","promptId":"p1"}})", Outcome::ignored,
       "a negative id"},
      {R"({"kind":"action","id":1.5,"epoch":5,"action":{"kind":"confirm","promptId":"p1","version":-1}})",
       Outcome::ignored, "a fractional id decides before the confirm's version"},
      {R"({"kind":"action","id":7,"epoch":5,"action":{}})", Outcome::ignored, "an empty action"},
      {R"({"kind":"action","id":7,"epoch":5,"action":"cancel"})", Outcome::ignored,
       "an action that is no object"},
      {action(R"({"kind":"buy","promptId":"p1"})"), Outcome::ignored, "an action kind not passed"},
      {action(R"({"kind":"Cancel","promptId":"p1"})"), Outcome::ignored, "kinds compare exactly"},
      {action(R"({"promptId":"p1"})"), Outcome::ignored, "an action without a kind"},
      {action(R"({"kind":"confirm","version":1})"), Outcome::ignored,
       "a confirm without promptId is ignored, not refused: the page's request stays pending"},
      {action(R"({"kind":"confirm","promptId":"","version":-1})"), Outcome::ignored,
       "an empty promptId decides before the version"},
      {action(R"({"kind":"confirm","promptId":7,"version":1})"), Outcome::ignored,
       "a promptId that is no string"},
      {action(R"({"kind":"confirm","promptId":"p1","version":1})"), Outcome::refused_locally,
       "a confirm while the panel is not key"},
      {action(R"({"kind":"cancel","promptId":"p1","version":1})"), Outcome::written,
       "members the presenter does not check pass unchanged"},
  };
  for (const auto& c : cases) {
    // A fresh world for each case keeps an earlier message from changing the outcome of a later
    // one.
    World world;
    world.open(5);
    EXPECT_EQ(outcome_of(world, c.message), c.outcome) << c.why;
  }
}

// The limit counts what a reader sees as one character, not bytes or code points. One family emoji
// is five code points in 18 bytes, so 512 of them make 9,216 bytes and still pass, while 513 plain
// letters do not.
TEST(PageAction, APromptIdOfOneTo512GraphemeClustersPasses) {
  struct Case {
    std::string id;
    Outcome outcome;
    const char* why;
  } cases[] = {
      {"p", Outcome::written, "one character"},
      {repeated("a", 512), Outcome::written, "512 ASCII characters"},
      {repeated("a", 513), Outcome::ignored, "513 ASCII characters"},
      {repeated("\xc3\xa9", 512), Outcome::written, "512 two-byte characters"},
      {repeated("e\xcc\x81", 512), Outcome::written, "512 letters each with a combining accent"},
      {repeated("\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7", 512),
       Outcome::written, "512 family emoji of three people joined"},
      {repeated("\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", 512), Outcome::written,
       "512 flags of two regional indicators"},
      {repeated("\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", 512) + "a", Outcome::ignored, "513 clusters"},
      {"", Outcome::ignored, "an empty id"},
  };
  for (const auto& c : cases) {
    World world;
    world.open(5);
    // A dismiss needs no arming, so here the length of the id alone decides between written and
    // ignored.
    EXPECT_EQ(outcome_of(world, with_prompt_id("dismiss", c.id)), c.outcome) << c.why;
  }
}

// The envelope is built anew, in the order kind, id, epoch, action and with 3.0 written as 3. The
// action inside keeps its posted member order and the members the presenter does not know.
TEST(PageAction, TheWrittenLineCarriesTheIdTheLatestEpochAndTheActionAsPosted) {
  World world;
  world.open(5);
  world.platform.output.clear();
  world.post(
      R"({"epoch":5,"action":{"promptId":"p1","kind":"check","extra":[1,{"a":null}]},"id":3.0,"kind":"action"})");
  EXPECT_EQ(
      world.platform.output,
      std::vector<std::string>{
          R"({"kind":"action","id":3,"epoch":5,"action":{"promptId":"p1","kind":"check","extra":[1,{"a":null}]}})"
          "\n"});
}

// Each world lacks one of the two conditions: the first has an epoch but no ready page, the second
// a ready page but no epoch to compare with.
TEST(PageAction, ActionsBeforeReadyOrBeforeTheFirstSnapshotAreIgnored) {
  World before_ready;
  before_ready.presenter.input("{\"kind\":\"snapshot\",\"epoch\":5}\n");
  EXPECT_EQ(outcome_of(before_ready, action(R"({"kind":"cancel","promptId":"p1"})")), Outcome::ignored);

  World before_snapshot;
  before_snapshot.post(R"({"kind":"ready"})");
  EXPECT_EQ(outcome_of(before_snapshot, action(R"({"kind":"cancel","promptId":"p1"})")), Outcome::ignored);
}

// The epoch goes down from 5 to 2 here, so keeping the highest one seen would fail this test.
TEST(PageAction, TheLatestSnapshotSetsTheEpochWhateverCameBefore) {
  World world;
  world.open(5);
  world.presenter.input("{\"kind\":\"snapshot\",\"epoch\":2}\n");
  // The helper always posts epoch 5, which the second snapshot has made stale.
  EXPECT_EQ(outcome_of(world, action(R"({"kind":"cancel","promptId":"p1"})")), Outcome::ignored) << "epoch 5";
  EXPECT_EQ(
      outcome_of(world, R"({"kind":"action","id":7,"epoch":2,"action":{"kind":"cancel","promptId":"p1"}})"),
      Outcome::written);
}

// The limit is inclusive: 699 ms is refused and 700 ms passes. The clock moves only when the test
// moves it, so the edge is exact.
TEST(Arming, AConfirmPassesOnlyAfterThePanelHasBeenKeyFor700Milliseconds) {
  const std::string confirm = action(R"({"kind":"confirm","promptId":"p1","version":2})");
  struct Case {
    std::chrono::milliseconds held;
    Outcome outcome;
  } cases[] = {{0ms, Outcome::refused_locally},
               {699ms, Outcome::refused_locally},
               {700ms, Outcome::written},
               {5000ms, Outcome::written}};
  for (const auto& c : cases) {
    World world;
    world.open(5);
    world.key_for(c.held);
    EXPECT_EQ(outcome_of(world, confirm), c.outcome) << c.held.count() << " ms";
  }
}

TEST(Arming, ARefusedConfirmIsAnsweredToThePageWithUnavailableAndNothingIsWritten) {
  World world;
  world.open(5);
  world.key_for(699ms);
  // Both records are emptied after opening, so the comparisons below see the refused confirm
  // alone.
  world.page.scripts.clear();
  world.platform.output.clear();
  world.post(action(R"({"kind":"confirm","promptId":"p1","version":2})"));
  EXPECT_TRUE(world.platform.output.empty());
  // The reply repeats the id 7 of the action, by which the page can tell which request was
  // refused.
  EXPECT_EQ(world.page.received(),
            std::vector<std::string>{R"({"kind":"reply","id":7,"problem":"unavailable"})"});
}

// The panel is held for 800 ms, past the 700 needed, so only the version can cause the refusal.
// The message is refused rather than ignored because its id, epoch and promptId are good.
TEST(Arming, AConfirmWithABadVersionIsRefusedEvenWhenArmed) {
  for (std::string version : {"-1", "1.5", "\"1\"", "null"}) {
    World world;
    world.open(5);
    world.key_for(800ms);
    EXPECT_EQ(outcome_of(world, action(R"({"kind":"confirm","promptId":"p1","version":)" + version + "}")),
              Outcome::refused_locally)
        << version;
  }
  // A missing version needs its own case, because the loop always writes the member.
  World missing;
  missing.open(5);
  missing.key_for(800ms);
  EXPECT_EQ(outcome_of(missing, action(R"({"kind":"confirm","promptId":"p1"})")), Outcome::refused_locally);
}

// The delay counts from the latest gain of the key and does not add up: 800 ms before the loss and
// 300 after it are still refused. Another 400 ms bring the second hold to exactly 700, and the
// confirm passes.
TEST(Arming, LosingTheKeyOrHidingThePanelStartsTheDelayAnew) {
  const std::string confirm = action(R"({"kind":"confirm","promptId":"p1","version":2})");
  World resigned;
  resigned.open(5);
  resigned.key_for(800ms);
  resigned.presenter.panel_key_changed(false);
  resigned.key_for(300ms);
  EXPECT_EQ(outcome_of(resigned, confirm), Outcome::refused_locally);
  resigned.clock.at += 400ms;
  EXPECT_EQ(outcome_of(resigned, confirm), Outcome::written);

  World hidden;
  hidden.open(5);
  hidden.key_for(800ms);
  hidden.platform.frontmost = kOtherPid;
  // With another program in front the panel hides, which must clear the moment it became key. The
  // platform still reports the key afterwards, so the refusal shows that this report alone does
  // not arm a confirm.
  hidden.presenter.foreground_changed();
  hidden.platform.frontmost = kGamePid;
  hidden.presenter.foreground_changed();
  EXPECT_EQ(outcome_of(hidden, confirm), Outcome::refused_locally) << "key, but its moment was cleared";
}

TEST(Arming, CancelDismissAndCheckNeedNoArming) {
  for (std::string kind : {"cancel", "dismiss", "check"}) {
    // The key is never given to this world, so these kinds pass with no hold at all.
    World world;
    world.open(5);
    EXPECT_EQ(outcome_of(world, with_prompt_id(kind, "p1")), Outcome::written) << kind;
  }
}

// Unlike a confirm, an unarmed request gets no reply, so 699 ms gives ignored and not
// refused_locally. The epoch cases hold for 900 ms, which leaves the epoch as the only reason to
// drop them.
TEST(Sparks, ARequestPassesOnlyWhenArmedAndForTheLatestEpochAndIsNeverAnsweredOtherwise) {
  struct Case {
    std::string message;
    std::chrono::milliseconds held;
    Outcome outcome;
    const char* why;
  } cases[] = {
      {R"({"kind":"sparks","epoch":5})", 700ms, Outcome::written, "armed"},
      {R"({"kind":"sparks","epoch":5})", 699ms, Outcome::ignored, "not armed yet"},
      {R"({"kind":"sparks","epoch":4})", 900ms, Outcome::ignored, "another epoch"},
      {R"({"kind":"sparks"})", 900ms, Outcome::ignored, "no epoch"},
  };
  for (const auto& c : cases) {
    World world;
    world.open(5);
    world.key_for(c.held);
    EXPECT_EQ(outcome_of(world, c.message), c.outcome) << c.why;
    if (c.outcome == Outcome::written) {
      EXPECT_EQ(world.platform.output, std::vector<std::string>{"{\"kind\":\"sparks\",\"epoch\":5}\n"});
    }
  }
}

TEST(PageMessage, ReadyIsWrittenOnceAndOtherBodiesAreIgnored) {
  World world;
  EXPECT_EQ(outcome_of(world, R"({"kind":"ready"})"), Outcome::written);
  EXPECT_EQ(world.platform.output, std::vector<std::string>{"{\"kind\":\"ready\"}\n"});
  // The same world is kept on purpose: its first ready has been written, so the ready in this list
  // is a repeat and must have no effect.
  for (std::string message : {R"({"kind":"ready"})", R"({"kind":"close"})", R"({"kind":7})", R"("ready")",
                              R"(["ready"])", R"({"height":300})"})
    EXPECT_EQ(outcome_of(world, message), Outcome::ignored) << message;
  // A posted "close" in particular must not end the presenter.
  EXPECT_EQ(world.platform.terminations, 0);
}

}  // namespace
}  // namespace orlume::checkout_presenter::testing
