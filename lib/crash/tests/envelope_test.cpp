/*
 * Checks both directions of the envelope format, a header line followed by items that each have a
 * header line and a payload. The reader for page envelopes is the strict side: it bounds the size,
 * skips items that are not events, refuses the whole text when a part is malformed, and strips the
 * fields a page may not set. The writer produces one event item, which the last test feeds back
 * through that reader.
 */
#include "orlume/crash/envelope.hpp"

#include <gtest/gtest.h>

namespace orlume::crash {
namespace {

constexpr std::string_view kEvent = R"({"message":"boom"})";

// Builds a well-formed event item. The length counts the bytes of the payload alone, without the
// newline that closes the item.
std::string event_item(std::string_view payload) {
  return R"({"type":"event","length":)" + std::to_string(payload.size()) + "}\n" + std::string(payload) +
         "\n";
}

TEST(PageEnvelope, ReadsEventItemsAndRefusesMalformedOnesWhole) {
  struct Case {
    const char* why;
    std::string text;
    Result<std::size_t, Rejected> expected;
  };
  const std::string header = "{\"event_id\":\"x\"}\n";
  // A damaged item costs the good event before it too, so callers get all events or none. Other
  // item types are passed over without judging their payload: "xx" is not JSON and still does no
  // harm. A length lets a payload contain a newline; without one, or with a negative one, the
  // payload ends at the line end.
  const Case cases[] = {
      {"empty text: the header is not JSON", "", fail(Rejected::Malformed)},
      {"a header and no items", "{}", 0},
      {"a header of any JSON kind", "[1]\n", 0},
      {"one event with length", header + event_item(kEvent), 1},
      {"one event without length", header + "{\"type\":\"event\"}\n" + std::string(kEvent) + "\n", 1},
      {"a session item is skipped", header + "{\"type\":\"session\"}\n{\"sid\":1}\n" + event_item(kEvent), 1},
      {"an item without a type is skipped", header + "{\"length\":2}\nxx\n", 0},
      {"a payload with a newline inside its length", header + event_item("{\"message\":\n\"a\"}"), 1},
      {"a length beyond the end refuses everything",
       header + event_item(kEvent) + "{\"type\":\"event\",\"length\":999}\n{}", fail(Rejected::Malformed)},
      {"a negative length reads to the line end",
       header + "{\"type\":\"event\",\"length\":-1}\n" + std::string(kEvent), 1},
      {"a blank line between items", header + event_item(kEvent) + "\n" + event_item(kEvent),
       fail(Rejected::Malformed)},
      {"white space after the last item", header + event_item(kEvent) + " \r\n\t\n", 1},
      {"an item header that is not JSON", header + "type=event\n{}\n", fail(Rejected::Malformed)},
      {"an event payload that is an array", header + event_item("[1,2]"), fail(Rejected::Malformed)},
      {"an event payload that is not JSON", header + event_item("{oops"), fail(Rejected::Malformed)},
      {"unknown members are read", header + event_item(R"({"message":"m","surprise":{"x":1}})"), 1},
      {"a member of the wrong type", header + event_item(R"({"level":"loud"})"), fail(Rejected::Malformed)},
      {"two events", header + event_item(kEvent) + event_item(R"({"message":"two"})"), 2},
  };
  for (const Case& c : cases) {
    auto read = read_page_envelope(c.text);
    // Stops at a mismatch, since the branches below read a value or an error that must exist on
    // both sides.
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.why;
    if (read) {
      EXPECT_EQ(read->size(), *c.expected) << c.why;
    } else {
      EXPECT_EQ(read.error(), c.expected.error()) << c.why;
    }
  }
}

TEST(PageEnvelope, IsReadUpToItsSizeLimit) {
  // An attachment is skipped and has no length here, so its payload runs to the end of the text
  // and the total size is all that can matter.
  const std::string head = "{}\n{\"type\":\"attachment\"}\n";
  std::string exact = head + std::string(kMaxPageEnvelope - head.size(), 'x');
  ASSERT_EQ(exact.size(), kMaxPageEnvelope);
  EXPECT_TRUE(read_page_envelope(exact));
  // One byte more than the limit is refused, and as TooLarge rather than Malformed.
  EXPECT_EQ(read_page_envelope(exact + "x").error(), Rejected::TooLarge);
  EXPECT_EQ(to_string(Rejected::TooLarge), "TooLarge");
  EXPECT_EQ(to_string(Rejected::Malformed), "Malformed");
}

TEST(PageEnvelope, EventsTakeTheDesktopsReleaseAndTheWindowProcessTag) {
  // The page sets every field that the reader must drop or replace, plus the tag "a", which must
  // survive.
  auto read = read_page_envelope(
      "{}\n" + event_item(R"({"timestamp":1.5,"breadcrumbs":[{"m":1}],"release":"web@1",)"
                          R"("environment":"dev","platform":"node","tags":{"process":"x","a":"b"}})"));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  const Event& event = read->front();
  // Time, release and environment are left empty so that the page's own claims cannot pass for the
  // desktop's values.
  EXPECT_FALSE(event.timestamp);
  EXPECT_FALSE(event.breadcrumbs);
  EXPECT_FALSE(event.release);
  EXPECT_FALSE(event.environment);
  EXPECT_EQ(event.platform, "javascript");
  ASSERT_TRUE(event.tags);
  EXPECT_EQ(*event.tags->find("process"), "window");
  EXPECT_EQ(*event.tags->find("a"), "b");
}

TEST(Envelope, WritesOneEventItemWithItsByteLength) {
  // The "é" takes two bytes in UTF-8, so the payload has 65 characters but 66 bytes, and a length
  // counted in characters would be wrong.
  Event event{.event_id = "0123456789abcdef0123456789abcdef", .message = "héllo"};
  auto envelope = write_envelope(event);
  ASSERT_TRUE(envelope);
  const std::string payload = R"({"event_id":"0123456789abcdef0123456789abcdef","message":"héllo"})";
  EXPECT_EQ(*envelope,
            "{\"event_id\":\"0123456789abcdef0123456789abcdef\"}\n{\"type\":\"event\",\"length\":" +
                std::to_string(payload.size()) + "}\n" + payload + "\n");
  // Reading the text back shows that the written length and line breaks suit the reader as well.
  auto again = read_page_envelope(*envelope);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->front().message, "héllo");
}

}  // namespace
}  // namespace orlume::crash
