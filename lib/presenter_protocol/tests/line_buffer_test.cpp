/*
 * Pins down how arriving bytes are cut into lines and where the size bound of each side falls. The
 * tests append chosen pieces to a fresh buffer or reader and then take lines out, so no pipe is
 * needed. Both bounds are tried at the last accepted size and one byte beyond: the presenter's
 * counts all held bytes, the application's a single line with its line feed.
 */
#include "orlume/presenter_protocol/line_buffer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/presenter_protocol/limits.hpp"

namespace orlume::presenter_protocol {
namespace {

// Takes lines until none is complete; an unterminated tail stays in the buffer for later calls.
std::vector<std::string> lines_of(LineBuffer& buffer) {
  std::vector<std::string> lines;
  while (auto line = buffer.take_line()) lines.push_back(*line);
  return lines;
}

TEST(LineBuffer, ALineSplitOverReadsComesOutOnceItsLineFeedArrives) {
  LineBuffer buffer;
  buffer.append("{\"kind\":");
  EXPECT_TRUE(lines_of(buffer).empty());
  // This piece ends the first line and begins the next, so four bytes of it stay held.
  buffer.append("\"reply\"}\n{\"ki");
  EXPECT_EQ(lines_of(buffer), std::vector<std::string>{"{\"kind\":\"reply\"}"});
  EXPECT_EQ(buffer.size(), 4u);
  EXPECT_EQ(buffer.take_rest(), "{\"ki");
}

TEST(LineBuffer, TwoLinesInOneReadComeOutInOrderAndAnEmptyLineIsALine) {
  LineBuffer buffer;
  // The two adjacent line feeds enclose an empty line, and c waits as a tail of one byte.
  buffer.append("a\n\nb\nc");
  EXPECT_EQ(lines_of(buffer), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(buffer.size(), 1u);
}

TEST(PresenterInput, HoldsTheBoundWithoutALineFeedAndOverflowsOneByteLater) {
  LineBuffer buffer;
  buffer.append(std::string(kPresenterFrameBytes - 1, 'x'));
  // The bound applies to the sum of the pieces: 1,048,575 + 1 bytes is exactly the bound, and only
  // more than that overflows.
  buffer.append("x");
  EXPECT_EQ(buffer.size(), 1'048'576u);
  EXPECT_FALSE(presenter_input_overflows(buffer));
  buffer.append("x");
  EXPECT_TRUE(presenter_input_overflows(buffer));
}

TEST(PresenterInput, TheBoundCoversTheTailAndTheNewDataBeforeLinesAreTakenOut) {
  LineBuffer buffer;
  buffer.append(std::string(kPresenterFrameBytes, 'x'));
  buffer.append("\n");  // completes the line, but the buffer held one byte too many first
  EXPECT_TRUE(presenter_input_overflows(buffer));
}

TEST(ApplicationLineReader, ReadsALineOfTheBoundWithItsLineFeedAndStopsOneByteLonger) {
  struct Case {
    std::size_t bytes_before_line_feed;
    ApplicationLineReader::Outcome outcome;
    const char* why;
  } cases[] = {
      {kApplicationLineBytes - 1, ApplicationLineReader::Outcome::line, "65,536 bytes with the line feed"},
      {kApplicationLineBytes, ApplicationLineReader::Outcome::stop, "65,537 bytes with the line feed"},
  };
  for (const auto& c : cases) {
    ApplicationLineReader reader;
    reader.append(std::string(c.bytes_before_line_feed, 'x') + "\n");
    auto next = reader.next();
    EXPECT_EQ(next.outcome, c.outcome) << c.why;
    if (next.outcome == ApplicationLineReader::Outcome::line) {
      EXPECT_EQ(next.line.size(), c.bytes_before_line_feed);
    }
  }
}

TEST(ApplicationLineReader, StopsOnALongTailBeforeItsLineFeedAndOnTextThatIsNotUtf8) {
  ApplicationLineReader long_tail;
  // With 65,535 bytes held, a line feed could still complete a line of exactly 65,536, so the
  // reader waits. One more byte rules that out.
  long_tail.append(std::string(kApplicationLineBytes - 1, 'x'));
  EXPECT_EQ(long_tail.next().outcome, ApplicationLineReader::Outcome::need_more);
  long_tail.append("x");
  EXPECT_EQ(long_tail.next().outcome, ApplicationLineReader::Outcome::stop);

  ApplicationLineReader bad_text;
  // The byte 0xFF occurs nowhere in UTF-8, so the line is refused although it is short and
  // complete.
  bad_text.append("{\"kind\":\"r\xff\"}\n");
  EXPECT_EQ(bad_text.next().outcome, ApplicationLineReader::Outcome::stop);
}

TEST(ApplicationLineReader, ReadsALastLineWithoutItsLineFeedAtTheEnd) {
  ApplicationLineReader reader;
  reader.append("{\"kind\":\"ready\"}\n{\"kind\":\"sparks\",\"epoch\":1}");
  EXPECT_EQ(reader.next().line, "{\"kind\":\"ready\"}");
  EXPECT_EQ(reader.next().outcome, ApplicationLineReader::Outcome::need_more);
  // The need_more above left the tail in place, so finish can hand it out; doing so empties the
  // buffer, and the second finish stops.
  auto last = reader.finish();
  EXPECT_EQ(last.outcome, ApplicationLineReader::Outcome::line);
  EXPECT_EQ(last.line, "{\"kind\":\"sparks\",\"epoch\":1}");
  EXPECT_EQ(reader.finish().outcome, ApplicationLineReader::Outcome::stop) << "nothing left";
}

}  // namespace
}  // namespace orlume::presenter_protocol
