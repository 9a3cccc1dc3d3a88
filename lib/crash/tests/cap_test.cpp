/*
 * Exercises the two limits on outgoing crash reports: at most twenty per rolling hour, and one per
 * identity for the lifetime of a Cap. Times are passed in by hand, so an hour goes by without
 * waiting. The last test covers identity(), which reduces an event to the kind of text that
 * admit() compares, so that repeats of one failure look alike.
 */
#include "orlume/crash/cap.hpp"

#include <gtest/gtest.h>

namespace orlume::crash {
namespace {

using std::chrono::seconds;
using Clock = Cap::Clock;

// A fixed starting point, so the results don't depend on the real clock.
const Clock::time_point t0 = Clock::time_point(seconds(1'000'000));

TEST(Cap, LetsTwentyDistinctEventsThroughPerRollingHour) {
  Cap cap;
  // Events a to t enter one second apart, at t0 to t0+19, so later they also leave the window one
  // at a time.
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(cap.admit("event " + std::string(1, char('a' + i)), t0 + seconds(i)));
  EXPECT_FALSE(cap.admit("twenty-first", t0 + seconds(100))) << "the window is full";
  // A refusal must not mark the identity as seen: the same text is refused here and has to get in
  // one second later.
  EXPECT_FALSE(cap.admit("twenty-first", t0 + seconds(3599))) << "the oldest is one second short of an hour";
  EXPECT_TRUE(cap.admit("twenty-first", t0 + seconds(3600))) << "the oldest is an hour old";
  // The window now holds the events from t0+1 to t0+19 and "twenty-first", twenty again. At
  // t0+3601 the event from t0+1 drops out.
  EXPECT_FALSE(cap.admit("twenty-second", t0 + seconds(3600))) << "only the oldest left the window";
  EXPECT_TRUE(cap.admit("twenty-second", t0 + seconds(3601)));
}

TEST(Cap, SendsEachIdentityOncePerRun) {
  Cap cap;
  EXPECT_TRUE(cap.admit("same", t0));
  EXPECT_FALSE(cap.admit("same", t0 + seconds(1)));
  EXPECT_FALSE(cap.admit("same", t0 + seconds(10 * 3600))) << "the identity set is never pruned";
}

TEST(Cap, RefusedEventsDoNotUseUpRoom) {
  Cap cap;
  for (int i = 0; i < 19; ++i) ASSERT_TRUE(cap.admit("e" + std::to_string(i) + "x", t0));
  // If repeats took room, these five would fill the window and "new" would be refused below.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(cap.admit("e0x", t0)) << "a repeat";
  EXPECT_TRUE(cap.admit("new", t0)) << "the twentieth";
}

TEST(Cap, ACLockThatWentBackwardsCountsAsNoTimePassed) {
  Cap cap;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(cap.admit("e" + std::string(1, char('a' + i)), t0));
  // The window stays full although the clock reads 5000 seconds before the entries, and an hour
  // after t0 it empties as usual.
  EXPECT_FALSE(cap.admit("later", t0 - seconds(5000)));
  EXPECT_TRUE(cap.admit("later", t0 + seconds(3600)));
}

Event exception_event(std::optional<std::string> type, std::optional<std::string> value,
                      std::optional<Frame> last_frame) {
  Exception exception{.type = std::move(type), .value = std::move(value)};
  // The leading "outer" frame and "first" exception are decoys: an identity built from the front
  // of either list would not match.
  if (last_frame) exception.stacktrace = Stacktrace{{Frame{.function = "outer"}, *last_frame}};
  return Event{.exception = ExceptionList{{Exception{.type = "first"}, exception}}};
}

TEST(Identity, IsTypeValueAndLastFrameOfTheLastExceptionWithDigitsAsZero) {
  struct Case {
    const char* why;
    Event event;
    std::string expected;
  };
  // Digits become zeros one for one, so "port 8443" gives "port 0000", while the line number 42 is
  // kept as it is.
  const Case cases[] = {
      {"message only", Event{.message = "port 8443 busy"}, "port 0000 busy"},
      {"no message", Event{}, ""},
      {"non-ASCII digits stay", Event{.message = "٣ and 3"}, "٣ and 0"},
      {"last exception with its last frame",
       exception_event("E", "count 12", Frame{.function = "f", .lineno = 42}),
       R"(E|count 00|Some("f"):Some(42))"},
      {"absent function and line", exception_event("E", "v", Frame{}), "E|v|None:None"},
      {"quotes and backslashes escaped", exception_event("E", "v", Frame{.function = "a\"b\\c\n"}),
       R"(E|v|Some("a\"b\\c\n"):None)"},
      {"no stack trace", exception_event("E", std::nullopt, std::nullopt), "E||"},
      {"no type", exception_event(std::nullopt, "v", std::nullopt), "|v|"},
      {"exception wins over message",
       [] {
         Event e = exception_event("E", "v", std::nullopt);
         e.message = "m";
         return e;
       }(),
       "E|v|"},
  };
  for (const Case& c : cases) EXPECT_EQ(identity(c.event), c.expected) << c.why;
}

}  // namespace
}  // namespace orlume::crash
