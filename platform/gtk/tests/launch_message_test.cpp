/*
 * Checks the framing of launch requests without a socket. A request is encoded to a frame, the
 * header alone is asked for the payload's size as a receiver would do after its first read, and
 * the rest is decoded and compared field by field. The other tests feed in requests that cannot be
 * framed, and payloads and headers that must be turned down.
 */
#include "orlume/platform/gtk/launch_message.hpp"

#include <gtest/gtest.h>

namespace orlume::platform::gtk {
namespace {

std::string payload_of(const std::string& frame) {
  return frame.substr(kLaunchHeaderSize);
}

TEST(LaunchMessage, RequestsSurviveTheRoundTrip) {
  const std::vector<LaunchRequest> requests = {
      {{}, "/"},
      {{"/usr/bin/orlume"}, "/home/a"},
      {{"/usr/bin/orlume", "orlume-desktop://home", "", "two words", "\xff\xfe not UTF-8"}, "/tmp/x y"},
      {{std::string(60'000, 'a')}, ""},
  };
  for (const auto& request : requests) {
    auto frame = encode_launch(request);
    ASSERT_TRUE(frame.has_value()) << describe(frame.error());
    auto size = launch_payload_size(frame->substr(0, kLaunchHeaderSize));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, frame->size() - kLaunchHeaderSize);
    auto decoded = decode_launch(payload_of(*frame));
    ASSERT_TRUE(decoded.has_value()) << describe(decoded.error());
    EXPECT_EQ(decoded->args, request.args);
    EXPECT_EQ(decoded->cwd, request.cwd);
  }
}

TEST(LaunchMessage, RequestsThatCannotBeFramedAreRefused) {
  struct Case {
    LaunchRequest request;
    std::string reason;
  };
  // The explicit lengths keep the NUL bytes, which a plain C string would end at. The last
  // argument alone is as long as the cap, so the tag and the terminators push the payload over it.
  const std::vector<Case> cases = {
      {{{std::string("a\0b", 3)}, "/"}, "an argument with a NUL byte cannot be framed"},
      {{{}, std::string("/a\0", 3)}, "a working directory with a NUL byte cannot be framed"},
      {{{std::string(kMaxLaunchPayload, 'a')}, "/"}, "a payload above the cap is refused"},
  };
  for (const auto& c : cases) EXPECT_FALSE(encode_launch(c.request).has_value()) << c.reason;
}

TEST(LaunchMessage, MalformedPayloadsAndHeadersAreRefusedWithAReason) {
  using namespace std::string_literals;
  struct Case {
    std::string payload;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", "an empty payload"},
      {"orlume-launch-1\0/cwd"s, "a payload whose last text is not terminated"},
      {"orlume-launch-2\0/cwd\0"s, "another tag"},
      {"orlume-launch-1\0"s, "no working directory"},
      {"\0\0"s, "an empty tag"},
      {std::string(kMaxLaunchPayload + 1, '\0'), "a payload above the cap"},
  };
  for (const auto& c : cases) {
    auto decoded = decode_launch(c.payload);
    EXPECT_FALSE(decoded.has_value()) << c.reason;
    // error() may be read only when there is no value; without this test a wrongly accepted
    // payload would lead to undefined behaviour.
    if (!decoded) {
      EXPECT_EQ(decoded.error().kind, IoErrorKind::InvalidData) << c.reason;
      EXPECT_TRUE(decoded.error().text.has_value()) << c.reason;
    }
  }
  EXPECT_FALSE(launch_payload_size("\x00\x01\x00").has_value()) << "a short header";
  // The header is a big-endian 32-bit length: 00 01 00 01 is 65536 + 1, and 00 01 00 00 below is
  // 65536, the cap itself.
  EXPECT_FALSE(launch_payload_size(std::string("\x00\x01\x00\x01", 4)).has_value())
      << "65537 bytes passes the cap";
  EXPECT_EQ(launch_payload_size(std::string("\x00\x01\x00\x00", 4)).value_or(0), kMaxLaunchPayload)
      << "exactly the cap is accepted";
}

}  // namespace
}  // namespace orlume::platform::gtk
