/*
 * Pins what the JSON reader makes of a link document: which forms it takes, and the exact error
 * text for those it refuses. Each case runs through outcome, which reads the text, writes the link
 * back and puts "ok", "err" or "unwritable" in front. One string comparison thus covers both the
 * value and the order of members. Since accepted cases also pass through the writer, a change in
 * how links are written can fail these tests too.
 */
#include <gtest/gtest.h>

#include <string>

#include "orlume/core/json/record.hpp"
#include "orlume/link/link.hpp"

namespace orlume::link {
namespace {

// What reading a document gives: the link written back, or the reader's error text.
std::string outcome(std::string_view text) {
  const auto link = json::read_text<Link>(text);
  if (!link) return "err " + link.error().text;
  const auto written = json::write(*link);
  // A link that was read but can't be written gets its own prefix, so a failure of the writer is
  // not mistaken for a refusal by the reader.
  if (!written) return "unwritable " + written.error().text;
  return "ok " + *written;
}

struct ReadCase {
  const char* input;
  const char* outcome;
  const char* why;
};

void expect_outcomes(std::initializer_list<ReadCase> cases) {
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row with its
  // reason and input.
  for (const auto& c : cases) EXPECT_EQ(outcome(c.input), c.outcome) << c.why << ": " << c.input;
}

// The reader checks types, not content: an empty game and a handle with spaces both pass, though
// Link::route refuses such paths. Code that gets a link from JSON can't count on the routing rules
// having been applied. The largest request id, 2^64 - 1, must come back digit for digit, which a
// detour through a double would not manage.
TEST(LinkReader, ReadsEveryKindWithItsMember) {
  expect_outcomes({
      {R"({"kind":"private_test","requestId":3})", R"(ok {"kind":"private_test","requestId":3})",
       "private test"},
      {R"({"kind":"private_test","requestId":18446744073709551615})",
       R"(ok {"kind":"private_test","requestId":18446744073709551615})", "largest request id"},
      {R"({"kind":"game","game":"x-1"})", R"(ok {"kind":"game","game":"x-1"})", "game"},
      {R"({"kind":"game","game":""})", R"(ok {"kind":"game","game":""})",
       "identifiers are not checked when read"},
      {R"({"kind":"mod","slug":"quillmere"})", R"(ok {"kind":"mod","slug":"quillmere"})", "mod"},
      {R"({"kind":"invite","invitationId":"i"})", R"(ok {"kind":"invite","invitationId":"i"})", "invite"},
      {R"({"kind":"party","partyId":"p"})", R"(ok {"kind":"party","partyId":"p"})", "party"},
      {R"({"kind":"profile","handle":"Not A Handle"})", R"(ok {"kind":"profile","handle":"Not A Handle"})",
       "handles are not checked when read"},
      {R"({"kind":"page","page":"sparks"})", R"(ok {"kind":"page","page":"sparks"})", "page"},
      {R"({"kind":"settings"})", R"(ok {"kind":"settings"})", "settings without section"},
      {R"({"kind":"settings","section":null})", R"(ok {"kind":"settings"})", "a null section is no section"},
      {R"({"kind":"settings","section":null,"extra":1})", R"(ok {"kind":"settings"})",
       "null section, extra member"},
      {R"({"kind":"settings","section":"about"})", R"(ok {"kind":"settings","section":"about"})", "section"},
      {R"({"kind":"conversation","playerId":"p-17"})", R"(ok {"kind":"conversation","playerId":"p-17"})",
       "conversation"},
  });
}

// The kind may follow its member, so what comes before it can't be judged until the kind is known.
// In the third case "slug" would belong to a mod, but the kind turns out to be "game", so it is
// skipped like an unknown member. Repeats are tolerated for skipped members; the next test shows
// them refused for the kind and its own member.
TEST(LinkReader, SkipsOtherMembersAndFindsTheKindAnywhere) {
  expect_outcomes({
      {R"({"kind":"game","game":"g","extra":[1,{"x":null}]})", R"(ok {"kind":"game","game":"g"})",
       "extra member"},
      {R"({"game":"g","kind":"game"})", R"(ok {"kind":"game","game":"g"})", "kind after the member"},
      {R"({"slug":"s","kind":"game","game":"g"})", R"(ok {"kind":"game","game":"g"})",
       "another kind's member is just another member"},
      {R"({"game":"a","extra":1,"extra":2,"kind":"game"})", R"(ok {"kind":"game","game":"a"})",
       "skipped members may repeat"},
  });
}

// A repeated member is refused even when both values are equal, and a null section counts as
// given, so a second "section" after it is a duplicate. The lists of expected names follow the
// order of the descriptions, so adding, renaming or moving a kind, page or section changes these
// texts.
TEST(LinkReader, RefusesWhatIsNotACompleteLink) {
  expect_outcomes({
      {R"({"page":"home"})", "err missing field `kind`", "no kind"},
      {R"({})", "err missing field `kind`", "empty object"},
      {R"({"kind":"game"})", "err missing field `game`", "game without its member"},
      {R"({"kind":"private_test"})", "err missing field `requestId`", "private test without its member"},
      {R"({"kind":"mod"})", "err missing field `slug`", "mod without its member"},
      {R"({"kind":"invite"})", "err missing field `invitationId`", "invite without its member"},
      {R"({"kind":"party"})", "err missing field `partyId`", "party without its member"},
      {R"({"kind":"profile"})", "err missing field `handle`", "profile without its member"},
      {R"({"kind":"page"})", "err missing field `page`", "page without its member"},
      {R"({"kind":"conversation"})", "err missing field `playerId`", "conversation without its member"},
      {R"({"kind":"game","kind":"game","game":"g"})", "err duplicate field `kind`", "kind twice, same value"},
      {R"({"kind":"mod","slug":"a","slug":"a"})", "err duplicate field `slug`", "member twice, equal values"},
      {R"({"kind":"settings","section":null,"section":"about"})", "err duplicate field `section`",
       "section twice"},
      {R"({"kind":"Game","game":"g"})",
       "err unknown variant `Game`, expected one of `private_test`, `game`, `mod`, `invite`, `party`, "
       "`profile`, "
       "`page`, `settings`, `conversation`",
       "kind with a capital"},
      {R"({"kind":"home"})",
       "err unknown variant `home`, expected one of `private_test`, `game`, `mod`, `invite`, `party`, "
       "`profile`, "
       "`page`, `settings`, `conversation`",
       "a page name is no kind"},
      {R"({"kind":"page","page":"Sparks"})",
       "err unknown variant `Sparks`, expected one of `home`, `games`, `upcoming`, `shop`, `mods`, `ideas`, "
       "`library`, `downloads`, `account`, `sparks`, `passport`, `friends`, `party`, `messages`, `inbox`",
       "page with a capital"},
      {R"({"kind":"settings","section":"privacy"})",
       "err unknown variant `privacy`, expected one of `appearance`, `downloads`, `storage`, `computer`, "
       "`about`",
       "unknown section"},
  });
}

// The error depends on how the number was parsed. -1 is an integer outside the range, hence
// "invalid value", while 1.5 is "invalid type". 18446744073709551616 is 2^64, one more than u64
// holds, so it arrives as a floating point number and is refused as one, with its digits rounded.
// Null is refused for a game or a page, unlike for the optional section.
TEST(LinkReader, RefusesMembersOfTheWrongType) {
  expect_outcomes({
      {R"({"kind":"private_test","requestId":-1})", "err invalid value: integer `-1`, expected u64",
       "negative request id"},
      {R"({"kind":"private_test","requestId":1.5})", "err invalid type: floating point `1.5`, expected u64",
       "fractional request id"},
      {R"({"kind":"private_test","requestId":"1"})", "err invalid type: string \"1\", expected u64",
       "request id as text"},
      {R"({"kind":"private_test","requestId":18446744073709551616})",
       "err invalid type: floating point `18446744073709552000.0`, expected u64", "request id beyond u64"},
      {R"({"kind":"game","game":5})", "err invalid type: integer `5`, expected a string", "game as a number"},
      {R"({"kind":"game","game":null})", "err invalid type: null, expected a string", "game as null"},
      {R"({"kind":"page","page":null})", "err invalid type: null, expected string or map", "page as null"},
      {R"({"kind":"settings","section":7})", "err invalid type: integer `7`, expected string or map",
       "section as a number"},
      {R"({"kind":null})", "err invalid type: null, expected variant identifier", "kind as null"},
  });
}

// Arrays are absent here because the reader does accept them, as the next test shows.
TEST(LinkReader, RefusesEverythingThatIsNotAnObject) {
  expect_outcomes({
      {"null", "err invalid type: null, expected internally tagged enum Link", "null"},
      {R"("game")", "err invalid type: string \"game\", expected internally tagged enum Link",
       "a bare string"},
      {"7", "err invalid type: integer `7`, expected internally tagged enum Link", "a number"},
      {"true", "err invalid type: boolean `true`, expected internally tagged enum Link", "a boolean"},
  });
}

// In the array form the kind comes first and its member follows by position. Lengths in the errors
// leave out the kind: ["game","g","h"] has length 2 and ["game"] has length 0. A kind may also be
// given as its index from 0, so 6 is "page" and 9 is past the last, "conversation" at 8.
// Reordering the kinds would therefore change what such documents mean.
TEST(LinkReader, AlsoTakesTheFormsNoWriterProduces) {
  expect_outcomes({
      {R"(["game","g"])", R"(ok {"kind":"game","game":"g"})", "array form"},
      {R"(["settings","about"])", R"(ok {"kind":"settings","section":"about"})", "array form with a section"},
      {R"({"kind":6,"page":"inbox"})", R"(ok {"kind":"page","page":"inbox"})", "kind by position"},
      {R"({"kind":"page","page":{"sparks":null}})", R"(ok {"kind":"page","page":"sparks"})", "page as a map"},
      {R"({"kind":"settings","section":{"storage":null}})", R"(ok {"kind":"settings","section":"storage"})",
       "section as a map"},
      {R"(["game","g","h"])", "err invalid length 2, expected 1 element in sequence", "too many values"},
      {R"(["game"])", "err invalid length 0, expected struct variant Link::Game with 1 element",
       "too few values"},
      {R"([])", "err missing field `kind`", "empty array"},
      {R"({"kind":9})", "err invalid value: integer `9`, expected variant index 0 <= i < 9",
       "position too far"},
  });
}

}  // namespace
}  // namespace orlume::link
