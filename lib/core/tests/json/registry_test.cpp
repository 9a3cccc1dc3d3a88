/*
 * Checks a table that finds record types by a runtime name. Types are added at compile time with a
 * name and optional limits; the entry found then reads a text as its type and writes it back,
 * giving syntax and record errors alike as plain strings.
 */
#include "orlume/core/json/registry.hpp"

#include <gtest/gtest.h>

#include "test_records.hpp"

namespace orlume::json::testing {
namespace {

TEST(JsonRecordTable, ReadsAndWritesBackARecordByName) {
  RecordTable table;
  table.add<Space>("testing::Space").add<Action>("testing::Action", {.max_depth = 2});
  EXPECT_EQ(table.names(), (std::vector<std::string_view>{"testing::Space", "testing::Action"}));
  ASSERT_EQ(table.find("testing::Missing"), nullptr);
  const RecordEntry* space = table.find("testing::Space");
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->read_back(R"({"bytes":1,"id":"s"} )"), R"({"id":"s","bytes":1,"removable":false})");
  EXPECT_EQ(space->read_back(R"({"id":"s"})"), fail(std::string("missing field `bytes`")));
  EXPECT_EQ(space->read_back("{"), fail(std::string("EOF while parsing a value at line 1 column 1")));
  const RecordEntry* action = table.find("testing::Action");
  ASSERT_NE(action, nullptr);
  // The object is level one, the outer array two and the inner `[` at column 24 three, which
  // passes the limit of 2 even though refresh ignores further members such as `x`.
  EXPECT_EQ(action->read_back(R"({"kind":"refresh","x":[[]]})"),
            fail(std::string("recursion limit exceeded at line 1 column 24")))
      << "the entry's depth limit applies";
}

}  // namespace
}  // namespace orlume::json::testing
