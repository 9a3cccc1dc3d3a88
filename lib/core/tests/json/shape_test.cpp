/*
 * Checks the JSON description that Shapes gives of C++ types. of<T>() returns a short inline shape
 * or, for a described type, a ref, and also gathers the full definition of that type and of those
 * it reaches; definitions() returns what one Shapes object has gathered so far. That state carries
 * over between calls, so each test starts with a fresh object and compares the whole text.
 */
#include "orlume/core/json/shape.hpp"

#include <gtest/gtest.h>

#include <string>

#include "orlume/core/json/record.hpp"
#include "test_records.hpp"

namespace orlume::json::testing {
namespace {

// A failed write yields its error text, so it shows up as a mismatch in the comparison instead of
// a dereference of an empty result.
std::string text(const Value& value) {
  auto written = write(value);
  return written ? *written : written.error().text;
}

TEST(JsonShapes, NameLeavesListsAndNullablesInline) {
  Shapes shapes;
  EXPECT_EQ(text(shapes.of<std::string>()), R"("string")");
  EXPECT_EQ(text(shapes.of<std::optional<std::uint64_t>>()), R"({"nullable":"integer"})");
  EXPECT_EQ(text(shapes.of<std::vector<double>>()), R"({"list":"number"})");
  EXPECT_EQ(text(shapes.of<Value>()), R"("json")");
  EXPECT_EQ(text(shapes.of<Secret>()), R"("string")");
  EXPECT_EQ(text(shapes.definitions()), "{}") << "leaves define nothing";
}

TEST(JsonShapes, DefineARecordWithEveryPresenceAndTheTypesItReaches) {
  Shapes shapes;
  // Only a ref comes back here; Item, LaunchState and Space land in definitions(), in the order
  // they are reached. homeEligible and removable carry their default value because they are
  // described with defaults_to, while launch and spaces, described as defaulted, carry none.
  EXPECT_EQ(text(shapes.of<std::vector<Item>>()), R"({"list":{"ref":"json::testing::Item"}})");
  EXPECT_EQ(
      text(shapes.definitions()),
      R"({"json::testing::Item":{"record":"Item","strict":false,"members":[)"
      R"({"key":"id","type":"string","presence":"required"},)"
      R"({"key":"artwork","type":{"nullable":"string"},"presence":"null_when_absent"},)"
      R"({"key":"cursor","type":{"nullable":"string"},"presence":"left_out_when_absent"},)"
      R"({"key":"homeEligible","type":"boolean","presence":"defaulted","default":true},)"
      R"({"key":"launch","type":{"ref":"json::testing::LaunchState"},"presence":"defaulted"},)"
      R"({"key":"spaces","type":{"list":{"ref":"json::testing::Space"}},"presence":"defaulted"}]},)"
      R"("json::testing::LaunchState":{"enum":"LaunchState","names":["idle","updating","starting","running","stopping_now"]},)"
      R"("json::testing::Space":{"record":"Space","strict":true,"members":[)"
      R"({"key":"id","type":"string","presence":"required"},)"
      R"({"key":"bytes","type":"integer","presence":"required"},)"
      R"({"key":"removable","type":"boolean","presence":"defaulted","default":false}]}})");
}

TEST(JsonShapes, DefineUnionsWithTheirTagAndKindsOnce) {
  Shapes shapes;
  (void)shapes.of<Reply>();
  (void)shapes.of<Event>();
  (void)shapes.of<Reply>();
  // Refresh has no description, so its type is null, while Pending has one without members and
  // gets a ref. Refs use the C++ type name and "record" the described name, so Answer is defined
  // under json::testing::Answer with the record name AnswerFriendRequest. Asking for Reply a
  // second time leaves a single definition.
  EXPECT_EQ(text(shapes.definitions()),
            R"({"json::testing::Reply":{"union":"Reply","tag":"state","kinds":[)"
            R"({"name":"refresh","type":null},)"
            R"({"name":"pending","type":{"ref":"json::testing::Pending"}},)"
            R"({"name":"request_friend","type":{"ref":"json::testing::RequestFriend"}},)"
            R"({"name":"answer_friend_request","type":{"ref":"json::testing::Answer"}}]},)"
            R"("json::testing::Pending":{"record":"Pending","strict":true,"members":[]},)"
            R"("json::testing::RequestFriend":{"record":"RequestFriend","strict":true,"members":[)"
            R"({"key":"playerId","type":"string","presence":"required"}]},)"
            R"("json::testing::Answer":{"record":"AnswerFriendRequest","strict":true,"members":[)"
            R"({"key":"playerId","type":"string","presence":"required"},)"
            R"({"key":"accept","type":"boolean","presence":"required"},)"
            R"({"key":"note","type":{"nullable":"string"},"presence":"null_when_absent"}]},)"
            R"("json::testing::Event":{"union":"Event","tag":null,"kinds":[)"
            R"({"name":"closed","type":null},{"name":"resized","type":{"ref":"json::testing::Resized"}}]},)"
            R"("json::testing::Resized":{"record":"Resized","strict":true,"members":[)"
            R"({"key":"width","type":"integer","presence":"required"},)"
            R"({"key":"height","type":"integer","presence":"required"}]}})");
}

}  // namespace
}  // namespace orlume::json::testing
