/*
 * Checks the exact JSON that links, pages and sections are written as, and that register_records
 * makes all three usable through a table by name. Whole strings are compared, so the order of
 * members and the spacing count as much as the values.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/core/json/registry.hpp"
#include "orlume/link/link.hpp"
#include "orlume/link/records.hpp"

namespace orlume::link {
namespace {

// Returns the error text when writing fails, so the failure shows up as a readable mismatch.
std::string written(const auto& item) {
  const auto text = json::write(item);
  return text ? *text : "unwritable " + text.error().text;
}

// Settings without a section must leave the member out, not write it as null.
TEST(LinkWriter, WritesTheKindFirstAndThenItsMember) {
  const std::pair<Link, const char*> cases[] = {
      {Link{Link::PrivateTest{3}}, R"({"kind":"private_test","requestId":3})"},
      {Link{Link::Game{"x-1"}}, R"({"kind":"game","game":"x-1"})"},
      {Link{Link::Mod{"quillmere"}}, R"({"kind":"mod","slug":"quillmere"})"},
      {Link{Link::Invite{"i"}}, R"({"kind":"invite","invitationId":"i"})"},
      {Link{Link::Party{"p"}}, R"({"kind":"party","partyId":"p"})"},
      {Link{Link::Profile{"a_1"}}, R"({"kind":"profile","handle":"a_1"})"},
      {Link{Link::Page{Page::inbox}}, R"({"kind":"page","page":"inbox"})"},
      {Link{Link::Settings{}}, R"({"kind":"settings"})"},
      {Link{Link::Settings{SettingsSection::storage}}, R"({"kind":"settings","section":"storage"})"},
      {Link{Link::Conversation{"p-17"}}, R"({"kind":"conversation","playerId":"p-17"})"},
  };
  for (const auto& [link, text] : cases) EXPECT_EQ(written(link), text);
}

TEST(LinkWriter, WritesPagesAndSectionsAsBareStrings) {
  EXPECT_EQ(written(Page::home), R"("home")");
  EXPECT_EQ(written(Page::inbox), R"("inbox")");
  EXPECT_EQ(written(SettingsSection::appearance), R"("appearance")");
  EXPECT_EQ(written(SettingsSection::about), R"("about")");
}

// read_back reads the text as the registered type and writes it again, so the null section
// disappears and the kind moves to the front. A refused text comes back as an error value to
// compare.
TEST(LinkRecords, AreRegisteredByTheirNames) {
  json::RecordTable table;
  register_records(table);

  const auto* link = table.find("link::Link");
  // ASSERT_NE ends the test here, before a null entry would be dereferenced.
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->read_back(R"({"section":null,"kind":"settings"})"), R"({"kind":"settings"})");
  EXPECT_EQ(link->read_back("null"),
            fail(std::string("invalid type: null, expected internally tagged enum Link")));

  const auto* page = table.find("link::Page");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->read_back(R"("sparks")"), R"("sparks")");

  const auto* section = table.find("link::SettingsSection");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->read_back(R"("computer")"), R"("computer")");
}

}  // namespace
}  // namespace orlume::link
