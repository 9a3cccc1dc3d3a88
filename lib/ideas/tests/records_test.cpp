// The ideas board's records read and written back by `orlume-probe record`, exactly as the system
// reads them at their boundary: the page's requests strictly, the daemon's answers leniently.

#include <gtest/gtest.h>

#include <string>

#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::expect_record_cases;

// Holds the inside of an idea object without its braces, so that idea_with can append different
// counts to it. The author is left out on purpose of the cases: every idea built from this text
// also checks that an absent author is read and comes back as null. The member "images" has to
// stay, even though it is empty, because an idea without it is refused.
const std::string kIdeaIn =
    R"("id":"i1","title":"T","body":"B","tags":["Cozy"],"createdAt":"2026-12-01T10:00:00Z","status":"open","images":[])";

// Closes the object: idea_with(kCounts) gives
// {"id":"i1",…,"images":[],"likeCount":1,…,"commentCount":2}. The argument must be bare members
// joined by commas, with no comma at either end, or the result is not valid JSON. The counts land
// after "images" here but are written back in the order of the description, so these cases also
// show that input order does not carry over to the output.
std::string idea_with(const std::string& counts) {
  return "{" + kIdeaIn + "," + counts + "}";
}
// The usual counts, which kIdeaOut repeats. The two constants must change together, because the
// cases that pass these counts in expect exactly that text back.
const std::string kCounts = R"("likeCount":1,"activeClaimCount":0,"madeCount":0,"commentCount":2)";
// What an idea built with kCounts is written back as, in the member order of its describe in
// board.hpp, so reordering the members there changes this text. The largest-u64 case copies it and
// swaps the 13 characters of "likeCount":1 for the large count. That step relies on a single-digit
// like count of 1: if the text is not found, replace throws std::out_of_range, and with a count of
// 10 the swap would leave a stray 0 behind.
const std::string kIdeaOut =
    R"({"id":"i1","title":"T","body":"B","tags":["Cozy"],"likeCount":1,"author":null,"createdAt":"2026-12-01T10:00:00Z","status":"open","activeClaimCount":0,"madeCount":0,"commentCount":2,"images":[]})";

// Each case gives a title, a registered record name, the input JSON and the expected outcome: "ok
// " with the record written back, or "err " with the message. Both are spelled out in full, so a
// reworded message, a reordered member or a new enumeration value shows up here as a failure.
// Adding an optional member to a record also changes the expected text, since an absent one is
// written as null.
TEST(IdeaRecords, RoundTripEveryRecordAsItsBoundaryReadsIt) {
  // The nine action kinds in the order the error lists them, so a new or moved kind must be
  // changed here too. The message depends on how many names there are: one stands alone (expected
  // `id`), two are joined by "or" (expected `list` or `one`), and more follow "one of", which the
  // case using this string writes out before it.
  const std::string nine =
      "`read`, `like`, `comment`, `delete_comment`, `claim`, `release`, `link`, `edit`, `delete`";
  // Some results are easy to misjudge. A u64 accepts only an integer literal: 1e3 is refused as
  // floating point although it is whole, and 18446744073709551616 is reported as
  // 18446744073709552000.0 because it no longer fits and is read as a floating-point number. By
  // contrast -1 is an "invalid value", not an "invalid type". A repeated member fails even where
  // extras are dropped, as the posted answer with two ideaId members shows. When several members
  // are missing, only the first required one is named: a bare edit reports expectedRevision, since
  // its title and body may be absent.
  expect_record_cases({
      // ---- the public reads ----
      {"a list query fills its nones", "catalog::IdeasQuery", R"({"kind":"list","sort":"new"})",
       R"(ok {"kind":"list","sort":"new","status":null,"cursor":null})"},
      {"the tag may come last", "catalog::IdeasQuery", R"({"id":"i9","kind":"one"})",
       R"(ok {"kind":"one","id":"i9"})"},
      {"an unknown query member", "catalog::IdeasQuery", R"({"kind":"one","id":"i","sort":"top"})",
       "err unknown field `sort`, expected `id`"},
      {"an unknown status", "catalog::IdeasQuery", R"({"kind":"list","sort":"top","status":"closed"})",
       "err unknown variant `closed`, expected one of `open`, `being_made`, `made`"},
      {"an unknown query kind", "catalog::IdeasQuery", R"({"kind":"all"})",
       "err unknown variant `all`, expected `list` or `one`"},
      {"a query without its tag", "catalog::IdeasQuery", R"({"sort":"top"})", "err missing field `kind`"},
      {"a tag given twice", "catalog::IdeasQuery", R"({"kind":"one","kind":"one","id":"i"})",
       "err duplicate field `kind`"},
      {"the sorts", "catalog::IdeaSort", R"("top")", R"(ok "top")"},
      {"an idea writes every member, author null", "catalog::Idea", idea_with(kCounts), "ok " + kIdeaOut},
      {"counts at the largest u64 are kept", "catalog::Idea",
       idea_with(R"("likeCount":18446744073709551615,"activeClaimCount":0,"madeCount":0,"commentCount":2)"),
       "ok " + std::string(kIdeaOut).replace(kIdeaOut.find(R"("likeCount":1)"), 13,
                                             R"("likeCount":18446744073709551615)")},
      {"a count one past the largest u64", "catalog::Idea",
       idea_with(R"("likeCount":18446744073709551616,"activeClaimCount":0,"madeCount":0,"commentCount":2)"),
       "err invalid type: floating point `18446744073709552000.0`, expected u64"},
      {"a negative count", "catalog::Idea",
       idea_with(R"("likeCount":-1,"activeClaimCount":0,"madeCount":0,"commentCount":2)"),
       "err invalid value: integer `-1`, expected u64"},
      {"a fractional count", "catalog::Idea",
       idea_with(R"("likeCount":1.5,"activeClaimCount":0,"madeCount":0,"commentCount":2)"),
       "err invalid type: floating point `1.5`, expected u64"},
      {"an exponent count", "catalog::Idea",
       idea_with(R"("likeCount":1e3,"activeClaimCount":0,"madeCount":0,"commentCount":2)"),
       "err invalid type: floating point `1000.0`, expected u64"},
      {"a quoted count", "catalog::Idea",
       idea_with(R"("likeCount":"1","activeClaimCount":0,"madeCount":0,"commentCount":2)"),
       R"(err invalid type: string "1", expected u64)"},
      {"an idea without images", "catalog::Idea",
       R"({"id":"i1","title":"T","body":"B","tags":[],"likeCount":0,"createdAt":"c","status":"made","activeClaimCount":0,"madeCount":1,"commentCount":0})",
       "err missing field `images`"},
      {"a one reply without claims reads them empty; extra members are lost", "catalog::IdeasReply",
       R"({"kind":"one","idea":)" + idea_with(kCounts) +
           R"(,"comments":[{"id":"c1","body":"hi","createdAt":"c","x":1}],"made":[],"extra":true})",
       R"(ok {"kind":"one","idea":)" + kIdeaOut +
           R"(,"comments":[{"id":"c1","author":null,"authorId":null,"body":"hi","createdAt":"c"}],"made":[],"claims":[]})"},
      {"claims null is refused", "catalog::IdeasReply",
       R"({"kind":"one","idea":)" + idea_with(kCounts) + R"(,"comments":[],"made":[],"claims":null})",
       "err invalid type: null, expected a sequence"},
      {"a page reply carries nextCursor null at its end", "catalog::IdeasReply",
       R"({"kind":"page","items":[]})", R"(ok {"kind":"page","items":[],"nextCursor":null})"},
      {"a claim without claimant", "catalog::IdeaClaim",
       R"({"id":"k","state":"active","claimedAt":"a","deadlineAt":"b"})",
       R"(ok {"id":"k","state":"active","claimedAt":"a","deadlineAt":"b","claimant":null})"},
      // ---- the player's actions on one idea ----
      {"read drops extra members", "auth::ideas::Action", R"({"kind":"read","liked":true})",
       R"(ok {"kind":"read"})"},
      {"like without liked", "auth::ideas::Action", R"({"kind":"like"})", "err missing field `liked`"},
      {"a flag that is not true or false", "auth::ideas::Action", R"({"kind":"like","liked":"yes"})",
       R"(err invalid type: string "yes", expected a boolean)"},
      {"a flag of 1", "auth::ideas::Action", R"({"kind":"like","liked":1})",
       "err invalid type: integer `1`, expected a boolean"},
      {"a claim without a game", "auth::ideas::Action", R"({"kind":"claim"})",
       R"(ok {"kind":"claim","gameId":null})"},
      {"an edit of nothing but its revision", "auth::ideas::Action",
       R"({"kind":"edit","expectedRevision":3,"key":"k"})",
       R"(ok {"kind":"edit","title":null,"body":null,"expectedRevision":3,"key":"k"})"},
      {"an edit names its revision first of the missing", "auth::ideas::Action", R"({"kind":"edit"})",
       "err missing field `expectedRevision`"},
      {"a negative revision", "auth::ideas::Action", R"({"kind":"edit","expectedRevision":-1,"key":"k"})",
       "err invalid value: integer `-1`, expected u64"},
      {"a fractional revision", "auth::ideas::Action", R"({"kind":"edit","expectedRevision":2.5,"key":"k"})",
       "err invalid type: floating point `2.5`, expected u64"},
      {"release with a game", "auth::ideas::Action", R"({"kind":"release","claimId":"c","gameId":"g"})",
       "err unknown field `gameId`, expected `claimId`"},
      {"link without its game", "auth::ideas::Action", R"({"kind":"link","claimId":"c"})",
       "err missing field `gameId`"},
      {"an empty comment is the daemon's to judge", "auth::ideas::Action",
       R"({"kind":"comment","body":"","key":"k"})", R"(ok {"kind":"comment","body":"","key":"k"})"},
      {"an unknown action kind", "auth::ideas::Action", R"({"kind":"vote"})",
       "err unknown variant `vote`, expected one of " + nine},
      // ---- the player's view ----
      {"a snapshot without viewer", "auth::ideas::Snapshot",
       R"({"playerId":"p","ideaId":"i","liked":false,"likes":2,"x":0})",
       R"(ok {"playerId":"p","ideaId":"i","liked":false,"likes":2,"viewer":null})"},
      {"a viewer loses its extra member", "auth::ideas::Viewer",
       R"({"canClaim":true,"canEdit":false,"canDelete":false,"revision":18446744073709551615,"x":1})",
       R"(ok {"ownClaimId":null,"canClaim":true,"canEdit":false,"canDelete":false,"revision":18446744073709551615})"},
      {"a snapshot without likes", "auth::ideas::Snapshot", R"({"playerId":"p","ideaId":"i","liked":false})",
       "err missing field `likes`"},
      {"a problem code", "auth::ideas::Problem", R"("game_not_eligible")", R"(ok "game_not_eligible")"},
      {"a code outside the 23", "auth::ideas::Problem", R"("not_signed_in")",
       "err unknown variant `not_signed_in`, expected one of `sign_in_required`, `unavailable`, "
       "`invalid_response`, "
       "`invalid_request`, `not_found`, `forbidden`, `age_restricted`, `social_restricted`, "
       "`handle_required`, "
       "`text_not_allowed`, `conflict`, `rate_limited`, `daily_limit`, `idea_duplicate`, `image_not_ready`, "
       "`images_unavailable`, `idea_claimed`, `already_claimed`, `claim_limit`, `reclaim_limit`, "
       "`claim_not_active`, `game_already_linked`, `game_not_eligible`"},
      // ---- the board ----
      {"mine without a cursor", "auth::ideas::BoardAction", R"({"kind":"mine","list":"claims"})",
       R"(ok {"kind":"mine","list":"claims","cursor":null})"},
      {"an unknown list", "auth::ideas::BoardAction", R"({"kind":"mine","list":"liked"})",
       "err unknown variant `liked`, expected `likes` or `claims`"},
      {"a post without its key", "auth::ideas::BoardAction",
       R"({"kind":"post","title":"t","body":"b","tags":[],"imageIds":[]})", "err missing field `key`"},
      {"an empty post names its title", "auth::ideas::BoardAction", R"({"kind":"post"})",
       "err missing field `title`"},
      {"an image with a file name", "auth::ideas::BoardAction",
       R"({"kind":"image","contentType":"image/png","data":"AA==","name":"a.png"})",
       "err unknown field `name`, expected `contentType` or `data`"},
      {"an unknown board kind", "auth::ideas::BoardAction", R"({"kind":"refresh"})",
       "err unknown variant `refresh`, expected one of `post`, `image`, `mine`, `candidates`"},
      {"a mine answer fills its cursor and loses extras", "auth::ideas::BoardReply",
       R"({"kind":"mine","playerId":"p","items":[{"idea":)" + idea_with(kCounts) +
           R"(,"claim":{"state":"active","deadlineAt":"d"}}],"x":1})",
       R"(ok {"kind":"mine","playerId":"p","items":[{"idea":)" + kIdeaOut +
           R"(,"claim":{"state":"active","deadlineAt":"d"}}],"nextCursor":null})"},
      {"a posted answer with its id twice", "auth::ideas::BoardReply",
       R"({"kind":"posted","playerId":"p","ideaId":"a","ideaId":"b"})", "err duplicate field `ideaId`"},
      {"a candidates answer without games", "auth::ideas::BoardReply",
       R"({"kind":"candidates","playerId":"p"})", "err missing field `games`"},
      {"a mine item without claim", "auth::ideas::MineItem", R"({"idea":)" + idea_with(kCounts) + "}",
       R"(ok {"idea":)" + kIdeaOut + R"(,"claim":null})"},
  });
}

}  // namespace
