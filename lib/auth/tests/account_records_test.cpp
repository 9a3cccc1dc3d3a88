// The settings, passport and referral records read and written back by `orlume-probe record`,
// exactly as the system reads them at their boundary: what passes unchanged, what is filled in or
// dropped, and what fails with which text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/record_cases.hpp"

namespace {

using Case = orlume::testing::RecordCase;

// Builds the expected result of a case that succeeds: same("x") is "ok x", while failing cases
// spell out "err " and the message. Despite the name, the text need not equal the input. It is
// what gets written back, so {"extra":1,"kind":"preferences"} is paired with same() of
// {"kind":"preferences"}.
std::string same(const std::string& text) {
  return "ok " + text;
}

// A complete passport item with its members in the order they are written, because it serves as
// both input and expected output. The closing brace must stay the last character: the case about
// members beyond the item's cuts it off with substr(0, size - 1), appends ,"rarity":"gold"} and
// expects the plain ITEM back. A trailing space or another member order here would break that
// case.
const std::string ITEM =
    R"({"ownedItemId":"o1","definitionId":"d1","name":"Founder","obtainedAt":"2026-03-01T10:00:00Z",)"
    R"("artwork":{"url":"u","digest":"h"},"removed":false})";
// A fragment, not a document: the member name and its value without outer braces, ready to be
// joined into a snapshot. It must stand above SNAPSHOT_NULLS, which copies it while the file's
// constants are built from top to bottom.
const std::string STAMP_LOCKED = R"("stamp":{"state":"locked","itemId":null})";
// What a snapshot looks like when written after the input left out everything optional. Five nulls
// are filled in: handle, inviteUrl, referrerHandle, invitation and the stamp's itemId, the members
// described as absent_as_null. The counts 3, 10 and 0 repeat those in the case's input, so the two
// must change together. The member order is that of describe() for Snapshot, which a new member
// there must also follow here.
const std::string SNAPSHOT_NULLS =
    R"({"playerId":"p","handle":null,"inviteUrl":null,"referredCount":3,"goal":10,"invitationsRemainingToday":0,)"
    R"("referrerHandle":null,)" +
    STAMP_LOCKED + R"(,"invitation":null})";

// Each row holds a label, a name from register_records, the JSON read and the expected result.
// Strict records refuse an unknown member, lenient ones drop it, and a repeated member fails. The
// version 18446744073709551615 is 2^64 - 1, the largest u64; passing through a double would round
// it up by one. For a u64, -1 is an invalid value but 2.5 an invalid type. Messages list the
// allowed names in declaration order, two joined by "or", three or more after "one of", so adding
// a kind or a problem changes these texts and the counts in the labels.
const std::vector<Case> CASES = {
    // ---- settings actions, read from the page ----
    {"preferences ignores other members", "auth::settings::Action", R"({"extra":1,"kind":"preferences"})",
     same(R"({"kind":"preferences"})")},
    {"idea_email ignores other members", "auth::settings::Action", R"({"kind":"idea_email","enabled":true})",
     same(R"({"kind":"idea_email"})")},
    {"a save in the table's order", "auth::settings::Action",
     R"({"expectedVersion":18446744073709551615,"contentRegion":"","language":"","kind":"save_preferences"})",
     same(
         R"({"kind":"save_preferences","language":"","contentRegion":"","expectedVersion":18446744073709551615})")},
    {"a save without its version", "auth::settings::Action",
     R"({"kind":"save_preferences","language":"en","contentRegion":"europe"})",
     "err missing field `expectedVersion`"},
    {"a negative version", "auth::settings::Action",
     R"({"kind":"save_preferences","language":"en","contentRegion":"europe","expectedVersion":-1})",
     "err invalid value: integer `-1`, expected u64"},
    {"a fractional version", "auth::settings::Action",
     R"({"kind":"save_preferences","language":"en","contentRegion":"europe","expectedVersion":2.5})",
     "err invalid type: floating point `2.5`, expected u64"},
    {"a null language", "auth::settings::Action",
     R"({"kind":"save_preferences","language":null,"contentRegion":"","expectedVersion":1})",
     "err invalid type: null, expected a string"},
    {"a member the switch does not have", "auth::settings::Action",
     R"({"kind":"set_idea_email","enabled":true,"key":"k","note":1})",
     "err unknown field `note`, expected `enabled` or `key`"},
    {"enabled as a string", "auth::settings::Action",
     R"({"kind":"set_idea_email","enabled":"true","key":"k"})",
     "err invalid type: string \"true\", expected a boolean"},
    {"a second kind", "auth::settings::Action", R"({"kind":"preferences","kind":"idea_email"})",
     "err duplicate field `kind`"},
    {"an unknown kind lists the four", "auth::settings::Action", R"({"kind":"refresh"})",
     "err unknown variant `refresh`, expected one of `preferences`, `save_preferences`, `idea_email`, "
     "`set_idea_email`"},
    {"no kind", "auth::settings::Action", R"({"language":"en"})", "err missing field `kind`"},
    // ---- settings replies and problems, read from the daemon ----
    {"a reply drops members beyond the table", "auth::settings::Reply",
     R"({"version":4,"kind":"preferences","playerId":"p","language":"da","contentRegion":"asia","extra":[]})",
     same(R"({"kind":"preferences","playerId":"p","language":"da","contentRegion":"asia","version":4})")},
    {"a reply without its version", "auth::settings::Reply",
     R"({"kind":"preferences","playerId":"p","language":"da","contentRegion":"asia"})",
     "err missing field `version`"},
    {"an idea e-mail reply with a null choice", "auth::settings::Reply",
     R"({"kind":"idea_email","playerId":"p","enabled":null})", "err invalid type: null, expected a boolean"},
    {"a reply of another kind", "auth::settings::Reply", R"({"kind":"save_preferences"})",
     "err unknown variant `save_preferences`, expected `preferences` or `idea_email`"},
    {"a settings problem", "auth::settings::Problem", R"("rate_limited")", same(R"("rate_limited")")},
    {"a settings problem outside the seven", "auth::settings::Problem", R"("busy")",
     "err unknown variant `busy`, expected one of `sign_in_required`, `unavailable`, `invalid_response`, "
     "`invalid_request`, `version_conflict`, `forbidden`, `rate_limited`"},
    // ---- passport ----
    {"a page without a cursor gets a null one", "auth::passport::Page", R"({"playerId":"p","items":[]})",
     same(R"({"playerId":"p","items":[],"nextCursor":null})")},
    {"an empty page with a cursor", "auth::passport::Page", R"({"nextCursor":"c","items":[],"playerId":"p"})",
     same(R"({"playerId":"p","items":[],"nextCursor":"c"})")},
    {"members beyond the item's are dropped", "auth::passport::Page",
     R"({"playerId":"p","items":[)" + ITEM.substr(0, ITEM.size() - 1) + R"(,"rarity":"gold"}],"x":1})",
     same(R"({"playerId":"p","items":[)" + ITEM + R"(],"nextCursor":null})")},
    {"an item without artwork", "auth::passport::Item",
     R"({"ownedItemId":"o","definitionId":"d","name":"n","obtainedAt":"t","removed":true})",
     same(
         R"({"ownedItemId":"o","definitionId":"d","name":"n","obtainedAt":"t","artwork":null,"removed":true})")},
    {"an item without removed", "auth::passport::Item",
     R"({"ownedItemId":"o","definitionId":"d","name":"n","obtainedAt":"t"})", "err missing field `removed`"},
    {"an artwork twice", "auth::passport::Artwork", R"({"url":"u","digest":"h","url":"v"})",
     "err duplicate field `url`"},
    {"a passport problem outside the five", "auth::passport::Problem", R"("not_found")",
     "err unknown variant `not_found`, expected one of `sign_in_required`, `unavailable`, "
     "`invalid_response`, "
     "`invalid_request`, `forbidden`"},
    // ---- referrals ----
    {"a read ignores other members", "auth::referrals::Action", R"({"kind":"read","email":"a@b.c"})",
     same(R"({"kind":"read"})")},
    {"an empty address is passed on", "auth::referrals::Action", R"({"kind":"invite","email":""})",
     same(R"({"kind":"invite","email":""})")},
    {"an invite with another member", "auth::referrals::Action",
     R"({"kind":"invite","email":"a@b.c","name":"A"})", "err unknown field `name`, expected `email`"},
    {"an invite without an address", "auth::referrals::Action", R"({"kind":"invite"})",
     "err missing field `email`"},
    {"a kind with a capital letter", "auth::referrals::Action", R"({"kind":"Read"})",
     "err unknown variant `Read`, expected `read` or `invite`"},
    {"a snapshot's optional members come back null", "auth::referrals::Snapshot",
     R"({"playerId":"p","referredCount":3,"goal":10,"invitationsRemainingToday":0,"stamp":{"state":"locked"}})",
     same(SNAPSHOT_NULLS)},
    {"more friends than the goal pass unchanged", "auth::referrals::Snapshot",
     R"({"playerId":"p","handle":"h","inviteUrl":"u","referredCount":12,"goal":10,"invitationsRemainingToday":5,)"
     R"("referrerHandle":"r","stamp":{"state":"earned","itemId":"s"},"invitation":{"email":"a@b.c","alreadyInvited":true},"x":0})",
     same(
         R"({"playerId":"p","handle":"h","inviteUrl":"u","referredCount":12,"goal":10,"invitationsRemainingToday":5,)"
         R"("referrerHandle":"r","stamp":{"state":"earned","itemId":"s"},"invitation":{"email":"a@b.c","alreadyInvited":true}})")},
    {"a negative friend count", "auth::referrals::Snapshot",
     R"({"playerId":"p","referredCount":-1,"goal":10,"invitationsRemainingToday":0,"stamp":{"state":"locked"}})",
     "err invalid value: integer `-1`, expected u64"},
    {"a stamp state outside the three", "auth::referrals::Stamp", R"({"state":"unlocked"})",
     "err unknown variant `unlocked`, expected one of `locked`, `pending`, `earned`"},
    {"an invitation without its flag", "auth::referrals::Invitation", R"({"email":"a@b.c"})",
     "err missing field `alreadyInvited`"},
    {"a referral problem", "auth::referrals::Problem", R"("invitation_limit")",
     same(R"("invitation_limit")")},
    {"a referral problem outside the ten", "auth::referrals::Problem", R"("busy")",
     "err unknown variant `busy`, expected one of `sign_in_required`, `unavailable`, `invalid_response`, "
     "`invalid_request`, `invalid_email`, `social_age_restricted`, `profile_setup_required`, "
     "`invitation_limit`, `rate_limited`, `forbidden`"},
};

// The table is the only input, so covering another case takes just a new row. Since both the input
// and the expected result are literal text, renaming a member in a describe() table, say
// contentRegion, fails here even though the reader and the writer would still agree with each
// other. That matters because the page and the daemon use these exact names.
TEST(AccountRecords, SettingsPassportAndReferralsReadAndWriteBackAsTheBoundaryDoes) {
  orlume::testing::expect_record_cases(CASES);
}

}  // namespace
