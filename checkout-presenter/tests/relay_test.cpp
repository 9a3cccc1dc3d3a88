// Standard input to the page and page messages to standard output, with their bounds.

#include <gtest/gtest.h>

#include <string>

#include "fakes.hpp"
#include "orlume/presenter_protocol/limits.hpp"

namespace orlume::checkout_presenter::testing {
namespace {

using presenter_protocol::kPresenterFrameBytes;

// Runs each line through input() and checks three effects together: what the page received, how
// often the platform was told to terminate, and that nothing was written to standard output. The
// last row nests 128 arrays inside the outer object, which makes the 129 levels it names.
TEST(PresenterInput, EachLineIsHandedToThePageOrEndsThePresenter) {
  struct Case {
    std::string line;
    bool delivered;
    const char* why;
  } cases[] = {
      {R"({"kind":"snapshot","epoch":0,"checkout":{"revision":1}})", true, "a snapshot of epoch 0"},
      {R"({"checkout":{},"epoch":3.0,"kind":"snapshot"})", true, "an integral epoch written with a fraction"},
      {R"({"kind":"reply","id":99,"problem":"busy"})", true, "a reply whose id the page does not know"},
      {R"({"kind":"reply"})", true, "a reply: no member but kind is looked at"},
      {R"({"kind":"snapshot","epoch":-1})", false, "a negative epoch"},
      {R"({"kind":"snapshot","epoch":1.5})", false, "a fractional epoch"},
      {R"({"kind":"snapshot","epoch":"1"})", false, "an epoch as text"},
      {R"({"kind":"snapshot"})", false, "no epoch"},
      {R"({"kind":"close"})", false, "close"},
      {R"({"kind":"Reply"})", false, "an unknown kind"},
      {R"({"kind":1})", false, "a kind that is no string"},
      {R"({"epoch":1})", false, "no kind"},
      {R"({})", false, "an empty object"},
      {R"(["kind","reply"])", false, "an array"},
      {R"({"kind":"reply")", false, "not JSON"},
      {"", false, "an empty line"},
      {"{\"kind\":\"reply\",\"x\":\"\xff\"}", false, "text that is not UTF-8"},
      {R"({"kind":"reply","x":)" + std::string(128, '[') + std::string(128, ']') + "}", false, "129 levels"},
  };
  for (const auto& c : cases) {
    // A fresh World per row is needed because an ending line stops the presenter for good, so a
    // later row would find nothing delivered.
    World world;
    world.presenter.input(c.line + "\n");
    // The page must get the very text that came in, without its line feed: the epoch written 3.0
    // arrives as 3.0, not as 3.
    EXPECT_EQ(world.page.received(),
              c.delivered ? std::vector<std::string>{c.line} : std::vector<std::string>{})
        << c.why;
    EXPECT_EQ(world.platform.terminations, c.delivered ? 0 : 1) << c.why;
    EXPECT_TRUE(world.platform.output.empty()) << c.why;
  }
}

TEST(PresenterInput, ALineSplitOverReadsIsHandledOnceItsLineFeedArrivesAndTwoInOneReadInOrder) {
  World world;
  world.presenter.input(R"({"kind":"reply",)");
  world.presenter.input(R"("id":1})");
  EXPECT_TRUE(world.page.received().empty());
  world.presenter.input("\n{\"kind\":\"reply\",\"id\":2}\n{\"kind\":\"reply\",\"id\":3}\n{\"kind\"");
  EXPECT_EQ(world.page.received(),
            (std::vector<std::string>{R"({"kind":"reply","id":1})", R"({"kind":"reply","id":2})",
                                      R"({"kind":"reply","id":3})"}));
  EXPECT_EQ(world.platform.terminations, 0);
}

TEST(PresenterInput, AnyLineIsASafeLiteralForThePageScript) {
  World world;
  std::string line = R"({"kind":"reply","text":"</script>\u2028'\"\\ \u0000 é 🎮"})";
  world.presenter.input(line + "\n");
  EXPECT_EQ(world.page.received(), std::vector<std::string>{line});
}

TEST(PresenterInput, TheBoundHoldsOneMebibyteWithoutALineFeedAndEndsOneByteLater) {
  World held;
  // Filling in two reads shows that the bound applies to the total held back, not to the size of a
  // single read.
  held.presenter.input(std::string(kPresenterFrameBytes - 1, ' '));
  held.presenter.input(" ");
  EXPECT_EQ(held.platform.terminations, 0) << "1,048,576 bytes buffered";

  World over;
  over.presenter.input(std::string(kPresenterFrameBytes, ' '));
  over.presenter.input(" ");
  EXPECT_EQ(over.platform.terminations, 1) << "1,048,577 bytes buffered";
}

TEST(PresenterInput, ALineOfTheBoundIsHandled) {
  World world;
  std::string head = R"({"kind":"reply","pad":")";
  // The 3 stands for the closing quote, the brace and the line feed, so here the line feed counts
  // within the bound and the JSON itself is one byte shorter.
  std::string line = head + std::string(kPresenterFrameBytes - head.size() - 3, 'x') + "\"}\n";
  ASSERT_EQ(line.size(), kPresenterFrameBytes);
  world.presenter.input(line);
  EXPECT_EQ(world.page.received().size(), 1u);
  EXPECT_EQ(world.platform.terminations, 0);
}

TEST(PresenterInput, TheEndOfInputAndAFailingPageScriptEndThePresenter) {
  World input_ended;
  // An empty read is how the end of input is signalled; an empty line would arrive as a lone line
  // feed.
  input_ended.presenter.input("");
  EXPECT_EQ(input_ended.platform.terminations, 1);

  World script_failed;
  script_failed.presenter.input("{\"kind\":\"reply\",\"id\":1}\n{\"kind\":\"reply\",\"id\":2}\n");
  script_failed.presenter.script_failed();
  // After the script failure this line must neither reach the page nor terminate a second time, so
  // the counts stay at two messages and one termination.
  script_failed.presenter.input("{\"kind\":\"reply\",\"id\":3}\n");
  EXPECT_EQ(script_failed.platform.terminations, 1);
  EXPECT_EQ(script_failed.page.received().size(), 2u) << "nothing is handed over after the end";
}

TEST(PresenterInput, NothingAfterAnEndingLineInTheSameReadReachesThePage) {
  World world;
  // Both lines are already in the buffer when close is handled, so the loop over lines has to stop
  // there instead of draining the rest.
  world.presenter.input("{\"kind\":\"close\"}\n{\"kind\":\"reply\",\"id\":1}\n");
  EXPECT_TRUE(world.page.received().empty());
  EXPECT_EQ(world.platform.terminations, 1);
}

// An action line whose text is `length` bytes: the action's members the presenter does not check
// pass unchanged, so a padding member sets the size.
std::string action_of_length(World& world, std::size_t length) {
  // The message with an empty pad; its size is the part of the length that padding cannot change.
  // The length asked for must be at least that, or the unsigned subtraction below wraps round.
  std::string fixed =
      R"({"kind":"action","id":1,"epoch":5,"action":{"kind":"cancel","promptId":"p","pad":""}})";
  std::string pad(length - fixed.size(), 'x');
  world.post(R"({"kind":"action","id":1,"epoch":5,"action":{"kind":"cancel","promptId":"p","pad":")" + pad +
             "\"}}");
  // Cuts the closing quote and two braces off, then adds them again after the padding with a line
  // feed, giving the line expected on output.
  return fixed.substr(0, fixed.size() - 3) + pad + "\"}}\n";
}

TEST(PresenterOutput, AMessageOfExactlyTheBoundIsWrittenWithItsLineFeedAndOneByteLongerIsDropped) {
  World exact;
  exact.open();
  // Drops whatever opening wrote, so that the count below is of the action alone.
  exact.platform.output.clear();
  std::string written = action_of_length(exact, kPresenterFrameBytes);
  ASSERT_EQ(exact.platform.output.size(), 1u);
  // 1,048,576 bytes of message plus the line feed, which comes on top of the bound in this
  // direction.
  EXPECT_EQ(exact.platform.output[0].size(), 1'048'577u);
  EXPECT_EQ(exact.platform.output[0], written);

  World over;
  over.open();
  over.platform.output.clear();
  (void)action_of_length(over, kPresenterFrameBytes + 1);
  EXPECT_TRUE(over.platform.output.empty());
  EXPECT_EQ(over.platform.terminations, 0) << "a dropped message is not reported";
}

}  // namespace
}  // namespace orlume::checkout_presenter::testing
