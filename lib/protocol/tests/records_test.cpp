// The protocol's records in the table of readable records.

#include "orlume/protocol/records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orlume::protocol {
namespace {

// Fills a table of readable records through register_records, then checks which names it holds and
// how its entries read text back. Each test builds its own table, so no state passes between them.
// The tests look an entry up by name, stop if it is null, and hand its read_back JSON text, which
// yields either the rewritten text or an error message.
json::RecordTable protocol_records() {
  json::RecordTable table;
  register_records(table);
  return table;
}

TEST(ProtocolRecords, TheEnvelopesTheirKindsAndTheProblemAreRegistered) {
  const json::RecordTable table = protocol_records();
  for (std::string_view name :
       {"protocol::Request", "protocol::Command", "protocol::Response", "protocol::Problem",
        "protocol::response::Ready", "protocol::response::GameCheckoutRejected", "protocol::command::Install",
        "protocol::command::GameCheckout"}) {
    EXPECT_NE(table.find(name), nullptr) << name;
  }
  // 44 command kinds with members, 59 reply kinds, and the four above.
  EXPECT_EQ(table.names().size(), 44u + 59u + 4u);
}

// The state picks the members that are accepted, even when it comes after them: stopping takes
// version and instance, so pid is refused.
TEST(ProtocolRecords, ReadingByNameFollowsTheReplyRules) {
  const json::RecordTable table = protocol_records();
  const json::RecordEntry* response = table.find("protocol::Response");
  ASSERT_NE(response, nullptr);
  struct Case {
    std::string_view why;
    std::string text;
    Result<std::string, std::string> expected;
  };
  // These 126 arrays inside the reply object make 127 levels, which must read back; the check
  // after the loop adds one more array, and 128 levels must fail.
  const std::string deep_grant = std::string(126, '[') + std::string(126, ']');
  const std::vector<Case> cases{
      {"state last comes back first", R"({"version":16,"state":"stopping","instance":"i"})",
       R"({"state":"stopping","version":16,"instance":"i"})"},
      {"127 levels", R"({"state":"remix","version":16,"grant":)" + deep_grant + "}",
       R"({"state":"remix","version":16,"grant":)" + deep_grant + "}"},
      {"an unknown member", R"({"state":"stopping","version":16,"instance":"i","pid":1})",
       fail(std::string("unknown field `pid`, expected `version` or `instance`"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(response->read_back(c.text), c.expected);
  }
  EXPECT_FALSE(
      response->read_back(R"({"state":"remix","version":16,"grant":[)" + deep_grant + "]}").has_value());
}

TEST(ProtocolRecords, ARequestReadsBackInItsWireForm) {
  const json::RecordTable table = protocol_records();
  const json::RecordEntry* request = table.find("protocol::Request");
  ASSERT_NE(request, nullptr);
  const std::string body =
      R"({"version":16,"command":{"install":{"game_id":"g","title":"T","artwork":null}}})";
  EXPECT_EQ(request->read_back(body), body);
  // The input has command first and the output has version first, so the text is rebuilt from what
  // was read, not echoed.
  EXPECT_EQ(request->read_back(R"({"command":"watch","version":16})"), R"({"version":16,"command":"watch"})");
}

}  // namespace
}  // namespace orlume::protocol
