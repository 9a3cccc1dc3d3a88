/*
 * Checks the event catalogue in two ways: the embedded one is compared with known counts and a few
 * known rules, and small hand-written documents go through Catalog::parse to show how it merges,
 * filters and refuses. Parsing returns either a catalogue or an error with a text, so the tests
 * check which one they hold before reading it.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/analytics/catalog.hpp"

namespace orlume::analytics {
namespace {

// The counts are exact, so adding or removing an event, screen or never-send name in the catalogue
// means changing them here too.
TEST(EmbeddedCatalog, DeclaresFortyEventsEighteenScreensAndThirtyNeverSendNames) {
  const Catalog& catalog = embedded_catalog();
  EXPECT_EQ(catalog.events.size(), 40u);
  EXPECT_EQ(catalog.screens.size(), 18u);
  EXPECT_EQ(catalog.never_send.size(), 30u);
  EXPECT_EQ(catalog.stamped, (NameSet{"$geoip_disable", "acquisition_search_engine", "acquisition_source",
                                      "app_language", "app_version", "collection_mode", "environment",
                                      "platform", "product", "sample_rate", "signed_in"}));
}

// at throws for an unknown name, so a renamed event or property fails this test instead of passing
// unnoticed.
TEST(EmbeddedCatalog, MergesSharedRulesIntoEventProperties) {
  const Definition& crashed = embedded_catalog().events.at("game_crashed");
  EXPECT_EQ(crashed.surfaces, (NameSet{"macos", "windows"}));
  const Spec& status = crashed.properties.at("status");
  EXPECT_TRUE(status.required);
  EXPECT_TRUE(status.pattern != nullptr);
  EXPECT_FALSE(crashed.properties.at("signal").required);
  const Spec& played_for = crashed.properties.at("played_for");
  ASSERT_TRUE(played_for.allowed.has_value());
  EXPECT_EQ(*played_for.allowed, (NameSet{"10_60m", "1_10m", "over_1h", "under_1m"}));
  EXPECT_TRUE(embedded_catalog().events.at("game_saved").properties.at("saved").boolean);
  EXPECT_TRUE(embedded_catalog().events.at("$screen").properties.at("$screen_name").screen);
}

struct ParseCase {
  const char* why;
  std::string text;
  std::string error;  // empty: parses
};

class CatalogParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CatalogParse, RefusesBrokenDocumentsWithTheReason) {
  auto parsed = Catalog::parse(GetParam().text);
  if (GetParam().error.empty()) {
    // The text after << is evaluated only when the check fails, so error() is not touched while a
    // value is held.
    EXPECT_TRUE(parsed.has_value()) << parsed.error().text;
  } else {
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().text, GetParam().error);
  }
}

// The first two cases share one error: an events member that is no object counts as missing. A bad
// pattern is reported as the reason followed by the pattern itself. Tests are named by index
// because test names cannot hold the spaces in why.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogParse,
    ::testing::Values(
        ParseCase{"events missing", R"({"values":{}})", "no events"},
        ParseCase{"events not an object", R"({"events":[]})", "no events"},
        ParseCase{"properties missing", R"({"events":{"a":{"surfaces":["macos"]}}})", "no properties"},
        ParseCase{"pattern that does not compile",
                  R"({"events":{"a":{"properties":{"p":{"type":"string","pattern":"(unclosed"}}}}})",
                  "missing ): (unclosed"},
        ParseCase{"unknown ref is no error", R"({"events":{"a":{"properties":{"p":{"ref":"nothing"}}}}})",
                  ""},
        ParseCase{"values of the wrong type count as empty", R"({"values":3,"events":{}})", ""}),
    [](const auto& info) { return std::to_string(info.index); });

// Only the presence of a text is checked, since its wording belongs to the JSON reader.
TEST(CatalogParse, ReportsTheJsonReadersTextForSyntaxErrors) {
  auto parsed = Catalog::parse("{");
  ASSERT_FALSE(parsed.has_value());
  EXPECT_FALSE(parsed.error().text.empty());
}

// Members that are not strings are skipped without an error: 3 vanishes from surfaces, and 1 and
// true from the enum. No set and an empty set are different results: a number property gets none,
// while a string property whose enum is not an array gets an empty one.
TEST(CatalogParse, TakesEnumMembersOfStringsOnlyAndNoSetWithoutStringType) {
  auto parsed = Catalog::parse(
      R"({"events":{"a":{"surfaces":["macos",3],"properties":{
           "s":{"type":"string","enum":["x",1,true]},
           "n":{"type":"number","enum":["x"]},
           "bad":{"type":"string","enum":"x"}}}}})");
  ASSERT_TRUE(parsed.has_value()) << parsed.error().text;
  const Definition& a = parsed->events.at("a");
  EXPECT_EQ(a.surfaces, NameSet{"macos"});
  EXPECT_EQ(*a.properties.at("s").allowed, NameSet{"x"});
  EXPECT_FALSE(a.properties.at("n").allowed.has_value());
  ASSERT_TRUE(a.properties.at("bad").allowed.has_value());
  EXPECT_TRUE(a.properties.at("bad").allowed->empty());
}

// The property's enum replaces the shared one and is not joined to it, so "a" is gone. The type is
// still inherited: the property names none itself, and only string properties get a set.
TEST(CatalogParse, LetsThePropertysOwnMembersWinOverTheSharedRule) {
  auto parsed = Catalog::parse(
      R"({"values":{"v":{"type":"string","enum":["a"],"required":true}},
          "events":{"e":{"properties":{"p":{"ref":"v","required":false,"enum":["b"]}}}}})");
  ASSERT_TRUE(parsed.has_value()) << parsed.error().text;
  const Spec& p = parsed->events.at("e").properties.at("p");
  EXPECT_FALSE(p.required);
  EXPECT_EQ(*p.allowed, NameSet{"b"});
}

}  // namespace
}  // namespace orlume::analytics
