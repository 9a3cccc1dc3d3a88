/*
 * Follows a native crash from the report text a crashed process leaves behind to the event that is
 * sent. A NativeCrash is written as lines and parsed back, damaged text is refused, and
 * crash_event turns the result into a fatal exception with frames and images. The report is line
 * based, so values with spaces and empty values get special attention.
 */
#include "orlume/crash/native_report.hpp"

#include <gtest/gtest.h>
#include <signal.h>

namespace orlume::crash {
namespace {

TEST(NativeReport, WritesAndReadsBackEveryLine) {
  // The image path contains a space and the second build id is empty, two values that a plain
  // split at spaces would get wrong.
  NativeCrash crash{.process = "app",
                    .release = "orlume-games-desktop@1.0.14",
                    .signal = SIGSEGV,
                    .code = 1,
                    .fault_address = 0x10,
                    .message = "",
                    .frames = {0x401000, 0x402000},
                    .images = {LoadedImage{"/opt/My App/bin/app", 0x400000, 0x5000, "abcd"},
                               LoadedImage{"/lib/x.so", 0x7f0000, 0x100, ""}}};
  auto read = parse_report(write_report(crash));
  ASSERT_TRUE(read) << read.error().text;
  EXPECT_EQ(read->process, "app");
  EXPECT_EQ(read->release, crash.release);
  EXPECT_EQ(read->signal, SIGSEGV);
  EXPECT_EQ(read->fault_address, 0x10u);
  EXPECT_EQ(read->frames, crash.frames);
  ASSERT_EQ(read->images.size(), 2u);
  EXPECT_EQ(read->images[0].path, "/opt/My App/bin/app");
  EXPECT_EQ(read->images[1].build_id, "");
}

TEST(NativeReport, RefusesDamagedFiles) {
  // The signal line is required, so a report cut off before it is refused. The last three rows
  // have a good first line and fail on a later one.
  const std::pair<std::string, const char*> cases[] = {
      {"", "empty"},
      {"something else\n", "not a report"},
      {"orlume-crash-report 1\nprocess app\n", "cut before the signal line"},
      {"orlume-crash-report 1\nsignal 11 1 0xzz\n", "a bad address"},
      {"orlume-crash-report 1\nsignal 11 1 0x0\nframe\n", "a frame without address"},
      {"orlume-crash-report 1\nsignal 11 1 0x0\nsurprise 1\n", "an unknown line"},
  };
  for (const auto& [text, why] : cases) EXPECT_FALSE(parse_report(text)) << why;
}

TEST(NativeReport, BecomesAFatalUnhandledExceptionOldestFrameFirst) {
  // No fault address or message is set, which gives "0x0" in the text and the signal name as the
  // type.
  NativeCrash crash{.release = "r@1",
                    .signal = SIGSEGV,
                    .code = 1,
                    .frames = {0xa, 0xb},
                    .images = {LoadedImage{"/x/app", 0x1, 0x2, "00112233445566778899aabbccddeeff0011"}}};
  const Event event = crash_event(crash);
  EXPECT_EQ(event.level, Level::fatal);
  EXPECT_EQ(event.release, "r@1");
  ASSERT_TRUE(event.exception);
  const Exception& e = event.exception->values.at(0);
  EXPECT_EQ(e.type, "SIGSEGV");
  EXPECT_EQ(e.value, "Fatal signal SIGSEGV (code 1) at address 0x0");
  EXPECT_EQ(e.mechanism->handled, false);
  ASSERT_EQ(e.stacktrace->frames.size(), 2u);
  // The crash lists its innermost frame, 0xa, first; the event wants it last, so the order is
  // reversed.
  EXPECT_EQ(e.stacktrace->frames.back().instruction_addr, "0xa");
  // The first 16 bytes of the build id are used and the trailing "0011" is dropped. The first
  // three groups have their bytes swapped, so 00112233 becomes 33221100 and 4455 becomes 5544; the
  // rest keeps its order.
  EXPECT_EQ(event.debug_meta->images.at(0).debug_id, "33221100-5544-7766-8899-aabbccddeeff");

  // A message turns the same crash into a panic, even though the signal is still SIGSEGV.
  crash.message = "bad thing";
  const Event panic_event = crash_event(crash);
  const Exception& panic = panic_event.exception->values.at(0);
  EXPECT_EQ(panic.type, "panic");
  EXPECT_EQ(panic.value, "bad thing");
}

}  // namespace
}  // namespace orlume::crash
