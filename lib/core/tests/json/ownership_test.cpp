// A parsed document lies in one arena held by its outermost value. These tests hold the rules that
// keep that storage safe: every value outlives the text it was read from and, once copied or
// moved out, the document it came from; changing a document in place keeps it whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "orlume/core/json/parse.hpp"
#include "orlume/core/json/write.hpp"

namespace orlume::json {
namespace {

// Holds long strings, an integer beyond 64 bits, number spellings that a conversion would change,
// and empty containers. It has no spaces, so it can be compared directly with what is written
// back. Tests below reach members by position (3 is rating, 4 tags, 5 builds), so new members
// belong at the end.
const std::string kDocument =
    R"({"id":"game-1","title":"A title long enough to live on the heap","size":18446744073709551616,)"
    R"("rating":4.50,"tags":["action","a tag long enough to live on the heap"],)"
    R"("builds":[{"id":"b1","bytes":123456789},{"id":"b2","bytes":-0}],"empty":[],"none":{},"x":null})";

// Parsed from a copy of the text that is overwritten and freed before the value is used.
Value parsed(const std::string& text) {
  // The copy lies on the heap so that it can be freed on its own. Overwriting it with '#' first
  // makes a view left into it show up as wrong text, even where the freed memory could still be
  // read.
  auto source = std::make_unique<std::string>(text);
  Result<Value, ParseError> value = parse(*source);
  source->assign(source->size(), '#');
  source.reset();
  EXPECT_TRUE(value.has_value()) << text;
  // After a failed parse the failure is already recorded, and the test goes on with a default
  // Value instead of reading a missing result.
  return value ? std::move(*value) : Value();
}

std::string written(const Value& value) {
  Result<std::string, WriteError> text = write(value);
  // No JSON text begins with "<", so a failed write cannot match an expected text and shows its
  // reason in the comparison.
  return text ? *text : "<" + text.error().text + ">";
}

TEST(JsonOwnership, AParsedValueOutlivesTheTextItWasReadFrom) {
  const std::string documents[] = {
      kDocument,
      "18446744073709551616.5e-3",
      R"("a whole document that is one long string")",
      "[]",
      "{}",
      "[true,false,null]",
      // Values that fill several of the arena's blocks.
      [] {
        // One string of 100,000 characters is followed by 50,000 arrays of one number each, so the
        // document has both a single large piece and very many small ones.
        std::string many = "[\"" + std::string(100000, 'x') + "\"";
        for (int i = 0; i < 50000; ++i) many += ",[" + std::to_string(i) + "]";
        return many + "]";
      }(),
  };
  for (const std::string& text : documents) {
    // Cut to 60 characters because the last document is hundreds of kilobytes long.
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_EQ(written(parsed(text)), text);
  }
}

TEST(JsonOwnership, CopiesStandAloneFromTheDocument) {
  Value document = parsed(kDocument);
  // Copies are taken of the whole, of a container and of a single number, since each may depend on
  // the document's storage in its own way.
  Value whole_copy = document;
  Value builds = *document.find("builds");
  Value size = *document.find("size");
  // Replaces the document before the copies are read, so one that still leaned on its storage
  // would be caught here.
  document = Value::null();
  EXPECT_EQ(written(whole_copy), kDocument);
  EXPECT_EQ(written(builds), R"([{"id":"b1","bytes":123456789},{"id":"b2","bytes":-0}])");
  EXPECT_EQ(size.number_text(), "18446744073709551616");

  // Copies must also be open to change: one array grows and one member gets a new value, with the
  // document long gone.
  builds.as_array().push_back(Value::integer(3));
  whole_copy.as_object().front().value = Value::string("changed");
  EXPECT_EQ(written(builds), R"([{"id":"b1","bytes":123456789},{"id":"b2","bytes":-0},3])");
  EXPECT_EQ(written(*whole_copy.find("id")), R"("changed")");
}

TEST(JsonOwnership, ValuesMovedOutOfADocumentOutliveIt) {
  Value document = parsed(kDocument);
  Object& members = document.as_object();
  // The positions are those in kDocument: 5 is builds, 3 rating and 4 tags. Moving a value out
  // leaves its member in place, so the later positions do not shift.
  Value builds = std::move(members[5].value);
  Value rating = std::move(members[3].value);
  Value tags = std::move(members[4].value);
  EXPECT_TRUE(members[5].value.is_null()) << "a value moved from is null";
  // Written while the document still exists, to show that the three keys remain with null as their
  // value and the other members are untouched.
  const std::string rest = written(document);
  document = Value::null();
  EXPECT_EQ(written(builds), R"([{"id":"b1","bytes":123456789},{"id":"b2","bytes":-0}])");
  EXPECT_EQ(rating.number_text(), "4.50");
  EXPECT_EQ(written(tags), R"(["action","a tag long enough to live on the heap"])");
  EXPECT_EQ(rest,
            R"({"id":"game-1","title":"A title long enough to live on the heap","size":18446744073709551616,)"
            R"("rating":null,"tags":null,"builds":null,"empty":[],"none":{},"x":null})");
}

TEST(JsonOwnership, MovingAWholeDocumentKeepsItsParts) {
  Value document = parsed(kDocument);
  // Kept as a bare address to compare after the move: finding "title" at the same place shows that
  // the parts themselves did not move.
  const Value* title = document.find("title");
  Value moved = std::move(document);
  EXPECT_TRUE(document.is_null());
  EXPECT_EQ(moved.find("title"), title) << "the document's storage moved along, not copied";
  Value assigned;
  // Move assignment into a value that already exists is a path of its own, apart from the move
  // construction above.
  assigned = std::move(moved);
  EXPECT_EQ(written(assigned), kDocument);
}

TEST(JsonOwnership, AValueTakesItsOwnPartInPlaceOfItself) {
  Value by_copy = parsed(kDocument);
  // The source lies inside the value being overwritten, so the old content may go only after the
  // part has been taken from it.
  by_copy = *by_copy.find("builds");
  EXPECT_EQ(written(by_copy), R"([{"id":"b1","bytes":123456789},{"id":"b2","bytes":-0}])");
  // The same by move: the second build is taken out of the array that holds it, and that array is
  // then replaced.
  by_copy = std::move(by_copy.as_array()[1]);
  EXPECT_EQ(written(by_copy), R"({"id":"b2","bytes":-0})");
  Value by_move = parsed(R"([[["deep"]]])");
  // Each step peels off one level: [[["deep"]]] becomes [["deep"]] and then ["deep"]. The second
  // step starts from a value that was itself a part of a document.
  by_move = std::move(by_move.as_array()[0]);
  by_move = std::move(by_move.as_array()[0]);
  EXPECT_EQ(written(by_move), R"(["deep"])");
}

TEST(JsonOwnership, DocumentsNestInsideOtherDocumentsAndBuiltValues) {
  Value outer = parsed(R"({"a":[1,2],"slot":null})");
  // The value put into the slot is a whole document with storage of its own, so one document now
  // holds another.
  outer.as_object()[1].value = parsed(R"({"inner":[3,"three"]})");
  EXPECT_EQ(written(outer), R"({"a":[1,2],"slot":{"inner":[3,"three"]}})");

  Object built{{"doc", std::move(outer)}, {"n", Value::integer(7)}};
  Value holder = Value::object(std::move(built));
  EXPECT_EQ(written(holder), R"({"doc":{"a":[1,2],"slot":{"inner":[3,"three"]}},"n":7})");

  // Follows "doc" and then its "slot" down to the document put in above. Once holder is replaced,
  // that part must stand without the two layers that surrounded it.
  Value inner = std::move(holder.as_object()[0].value.as_object()[1].value);
  holder = Value::null();
  EXPECT_EQ(written(inner), R"({"inner":[3,"three"]})");
}

TEST(JsonOwnership, ADocumentChangedInPlaceStaysWhole) {
  Value document = parsed(kDocument);
  Array& tags = document.as_object()[4].value.as_array();
  // The item pushed lies in the same array, so if the array has to grow, the item must not be lost
  // before it is copied.
  tags.push_back(tags[1]);
  // Drops "action", which leaves the long tag twice: the original and its copy.
  tags.erase(tags.begin());
  Object& members = document.as_object();
  // Removes builds and all that follows it, leaving id, title, size, rating and tags. The next two
  // lines then add a member that holds a document of its own and one at the very front, which
  // shifts the rest.
  members.erase(members.begin() + 5, members.end());
  members.push_back(Member{"added", parsed("[1.0]")});
  members.insert(members.begin(), Member{"first", Value::boolean(true)});
  EXPECT_EQ(written(document),
            R"({"first":true,"id":"game-1","title":"A title long enough to live on the heap",)"
            R"("size":18446744073709551616,"rating":4.50,)"
            R"("tags":["a tag long enough to live on the heap","a tag long enough to live on the heap"],)"
            R"("added":[1.0]})");
  // Sorting reaches objects inside arrays too: the keys c and d are put in order below "b".
  EXPECT_EQ(written(sorted(parsed(R"({"b":[{"d":1,"c":2}],"a":0})"))), R"({"a":0,"b":[{"c":2,"d":1}]})");
}

TEST(JsonOwnership, EqualValuesCompareEqualWhereverTheyAreHeld) {
  const Value document = parsed(kDocument);
  const Value copy = document;
  EXPECT_EQ(document, copy);
  // A part of a parsed document is compared with a value built by hand, so where the two are
  // stored must not count.
  EXPECT_EQ(*document.find("size"), Value::number("18446744073709551616"));
  EXPECT_NE(*document.find("rating"), Value::number("4.5")) << "number texts compare exactly";
  EXPECT_EQ(*document.find("tags"),
            Value::array({Value::string("action"), Value::string("a tag long enough to live on the heap")}));
}

}  // namespace
}  // namespace orlume::json
