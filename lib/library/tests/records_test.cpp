// The library's records read and written back by `orlume-probe record`, exactly as the system reads
// them at their boundary: snapshots and items from the daemon, management requests from the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orlume/testing/record_cases.hpp"

namespace {

using orlume::testing::expect_record_cases;

using Case = orlume::testing::RecordCase;

// The sixteen members an item can't be read without, kept without braces so that the helpers below
// can append to them. The negative lastPlayed and priority are deliberate: both are accepted,
// whereas received refuses -1.
const std::string kItemRequired =
    R"("gameId":"g1","title":"T","status":"complete","received":1,"total":2,"installedSize":3,"launch":"idle","bytesPerSecond":0,"installed":true,"updateAvailable":false,"updateMode":"automatic","lastPlayed":-5,"playSeconds":60,"favorite":false,"collections":[],"priority":-1)";
// What kItemRequired becomes after one read and one write. Artwork, waiting and problem appear as
// null at their fixed places, while the release id, its label, programs, crash and space are left
// out when absent.
const std::string kItemWritten =
    R"({"gameId":"g1","title":"T","artwork":null,"status":"complete","received":1,"total":2,"installedSize":3,"launch":"idle","bytesPerSecond":0,"waiting":null,"problem":null,"installed":true,"updateAvailable":false,"updateMode":"automatic","lastPlayed":-5,"playSeconds":60,"favorite":false,"collections":[],"priority":-1})";

// `more` is one or more whole members without braces or a leading comma. It must not be empty, or
// the comma added here would leave invalid JSON. The new members always land last, so the expected
// texts also show that writing follows the record's order and not that of the input.
std::string item_with(const std::string& more) {
  return "{" + kItemRequired + "," + more + "}";
}
// `text` with the value of one member changed (the members above hold no nested commas).
std::string replaced(std::string text, const std::string& key, const std::string& value) {
  // The quotes and the colon make this match a key and not a value that happens to hold the same
  // word. The key must occur in the text, and its first occurrence is the one changed.
  const std::string opening = "\"" + key + "\":";
  const std::size_t start = text.find(opening) + opening.size();
  // The value ends at the next comma, or at the closing brace for the last member. With key status
  // and value 2, "status":"complete", becomes "status":2, and the comma stays.
  const std::size_t end = text.find_first_of(",}", start);
  return text.replace(start, end - start, value);
}
// The braces go on before the change, so that priority, the last member, also has an end to be
// found.
std::string item_having(const std::string& key, const std::string& value) {
  return replaced("{" + kItemRequired + "}", key, value);
}
// Derives an expected text from kItemWritten in up to two steps; an empty first or second argument
// skips its step. Both search texts must occur in kItemWritten, since replace throws when given
// the position of a failed find.
std::string written_with(const std::string& before_status, const std::string& from, const std::string& to) {
  std::string out = kItemWritten;
  // Replacing zero characters is an insertion: the text goes in front of title, right after
  // gameId, and so must bring its own trailing comma.
  if (!before_status.empty()) out.replace(out.find(R"("title":"T",)"), 0, before_status);
  // To insert and not replace, callers repeat `from` at the end of `to`, as with programs, which
  // is written just before "installed":true.
  if (!from.empty()) out.replace(out.find(from), from.size(), to);
  return out;
}

// Holds every member, already in written order, so the same text serves both as input and as
// expected output inside a snapshot.
const std::string kPreferences =
    R"({"notifications":true,"bytesPerSecond":0,"pauseWhilePlaying":true,"scheduleStart":1380,"scheduleEnd":60,"pauseUpdates":false})";
// Also complete and in written order. The case that adds a disk member expects exactly this text
// back.
const std::string kStorage = R"({"usedBytes":1,"availableBytes":2,"reclaimableBytes":3,"location":"/g"})";

// A missing member, a null one and an empty one are three different things here. Null reads as
// absent for artwork or crash, but programs and collections refuse it. A missing programs list
// reads as empty, while a missing collections list is an error.
TEST(LibraryRecords, AnItemWritesItsOptionalMembersAsNullOrLeavesThemOut) {
  // Each case gives its reason, the record's name, the input and the whole expected answer: "ok "
  // and the written record, or "err " and the exact message. Enumerations also read by position,
  // counted from zero: status 2 is downloading, launch 1 is updating and problem 22 is busy, with
  // 23 the last valid index. They are always written by name. Strictness belongs to each record:
  // an item drops pid and a crash drops extra, but a space refuses free.
  expect_record_cases({
      {"only the sixteen required members: five left out, three null", "library::Item",
       "{" + kItemRequired + "}", "ok " + kItemWritten},
      {"null optional members read as absent", "library::Item",
       item_with(
           R"("privateReleaseId":null,"privateVersionLabel":null,"artwork":null,"waiting":null,"problem":null,"crash":null,"space":null)"),
       "ok " + kItemWritten},
      {"an empty programs list is left out too", "library::Item", item_with(R"("programs":[])"),
       "ok " + kItemWritten},
      {"programs null is refused although a missing list reads", "library::Item",
       item_with(R"("programs":null)"), "err invalid type: null, expected a sequence"},
      {"two programs in order; an unknown member dropped", "library::Item",
       item_with(R"("programs":["b","a"],"pid":7)"),
       "ok " + written_with("", R"("installed":true)", R"("programs":["b","a"],"installed":true)")},
      {"a release id without its label", "library::Item", item_with(R"("privateReleaseId":"r1")"),
       "ok " + written_with(R"("privateReleaseId":"r1",)", "", "")},
      {"a crash written whole; a space in its order", "library::Item",
       item_with(
           R"("crash":{"status":"exited","starting":true,"output":"o","extra":1},"space":{"disk":"d","availableBytes":2,"neededBytes":9})"),
       "ok " +
           written_with(
               "", R"("installed":true)",
               R"("crash":{"status":"exited","code":null,"signal":null,"starting":true,"log":null,"output":"o"},"space":{"neededBytes":9,"availableBytes":2,"disk":"d"},"installed":true)")},
      {"index forms of status, launch and problem; the single-key form of waiting", "library::Item",
       replaced(replaced(item_with(R"("problem":22,"waiting":{"playing":null})"), "status", "2"), "launch",
                "1"),
       "ok " + replaced(replaced(replaced(replaced(kItemWritten, "status", R"("downloading")"), "launch",
                                          R"("updating")"),
                                 "problem", R"("busy")"),
                        "waiting", R"("playing")")},
      {"a problem beyond the last index", "library::Item", item_with(R"("problem":24)"),
       "err invalid value: integer `24`, expected variant index 0 <= i < 24"},
      {"a status in other letter case", "library::Item", item_having("status", R"("Complete")"),
       "err unknown variant `Complete`, expected one of `not_installed`, `queued`, `downloading`, "
       "`verifying`, "
       "`paused`, `failed`, `complete`"},
      {"collections null", "library::Item", item_having("collections", "null"),
       "err invalid type: null, expected a sequence"},
      {"a negative received", "library::Item", item_having("received", "-1"),
       "err invalid value: integer `-1`, expected u64"},
      {"an unknown member of the space record", "library::Item",
       item_with(R"("space":{"neededBytes":1,"availableBytes":2,"disk":"d","free":3})"),
       "err unknown field `free`, expected one of `neededBytes`, `availableBytes`, `disk`"},
      {"without collections", "library::Item",
       R"({"gameId":"g","title":"T","status":0,"received":0,"total":0,"installedSize":0,"launch":0,"bytesPerSecond":0,"installed":false,"updateAvailable":false,"updateMode":0,"lastPlayed":0,"playSeconds":0,"favorite":false,"priority":0})",
       "err missing field `collections`"},
  });
}

// The snapshot itself drops members it doesn't know, whereas an update record inside it refuses
// them and lists the names it expects.
TEST(LibraryRecords, ASnapshotIsWrittenWithEveryMemberAndRefusesStrictPartsWithTheirTexts) {
  // Leaves out playerId, target and managementProblem, the members that may be absent. The two
  // flags at the end differ in value, so a mix-up between them would show.
  const std::string bare = R"({"revision":0,"items":[],"updates":[],"preferences":)" + kPreferences +
                           R"(,"storage":)" + kStorage + R"(,"checkingUpdates":false,"movingStorage":true})";
  // The absent members come back as null, each at its own place, and the answer's leading ok is
  // part of the literal.
  const std::string bare_written =
      R"(ok {"revision":0,"playerId":null,"target":null,"items":[],"updates":[],"preferences":)" +
      kPreferences + R"(,"storage":)" + kStorage +
      R"(,"checkingUpdates":false,"movingStorage":true,"managementProblem":null})";
  std::string with_extra = bare;
  // Position 1 is just behind the opening brace, so the unknown member comes before everything
  // that is known.
  with_extra.insert(1, R"("later":{"x":1},)");
  std::string without_checking = bare;
  // 24 is the length of the searched text, its trailing comma included. Leaving the comma behind
  // would make the input invalid JSON, and the case would no longer test the missing member.
  without_checking.erase(without_checking.find(R"("checkingUpdates":false,)"), 24);
  // A bad value is reported before missing members: the object with revision -1 lacks nearly
  // everything else, yet the error names the integer. In its array form an update record needs all
  // six positions, with null for no artwork; in ["g","T",null,1,2,5] the 1 is updatedAt, the 2 is
  // the trigger manual and the 5 is the size. Five elements are refused by length.
  expect_record_cases({
      {"empty lists, no player, target or problem", "library::Snapshot", bare, bare_written},
      {"an unknown member of the snapshot is dropped", "library::Snapshot", with_extra, bare_written},
      {"the first missing member is named", "library::Snapshot", without_checking,
       "err missing field `checkingUpdates`"},
      {"a negative revision", "library::Snapshot", R"({"revision":-1})",
       "err invalid value: integer `-1`, expected u64"},
      {"an update without artwork is written with artwork null", "library::UpdateRecord",
       R"({"gameId":"g","title":"T","updatedAt":-3,"trigger":"manual","size":5})",
       R"(ok {"gameId":"g","title":"T","artwork":null,"updatedAt":-3,"trigger":"manual","size":5})"},
      {"an update record with an extra member", "library::UpdateRecord",
       R"({"gameId":"g","title":"T","updatedAt":1,"trigger":"play","size":5,"by":"x"})",
       "err unknown field `by`, expected one of `gameId`, `title`, `artwork`, `updatedAt`, `trigger`, "
       "`size`"},
      {"an update record in its array form", "library::UpdateRecord", R"(["g","T",null,1,2,5])",
       R"(ok {"gameId":"g","title":"T","artwork":null,"updatedAt":1,"trigger":"manual","size":5})"},
      {"an update record array one short", "library::UpdateRecord", R"(["g","T",null,1,2])",
       "err invalid length 5, expected struct library::UpdateRecord with 6 elements"},
      {"a trigger in other letter case", "library::UpdateTrigger", R"("Manual")",
       "err unknown variant `Manual`, expected one of `automatic`, `play`, `manual`"},
      {"a target keeps its hyphen; index 2", "acquisition::Target", "2", R"(ok "windows-amd64")"},
      {"a problem as a single-key object", "acquisition::Problem", R"({"busy":null})", R"(ok "busy")"},
      {"a crash without output", "acquisition::Crash", R"({"status":"s","starting":false})",
       "err missing field `output`"},
  });
}

// The kind may stand anywhere in the object but is written first. How further members are treated
// depends on it: check_updates ignores them, while organize, set_update_mode and move_library
// refuse names they don't know.
TEST(LibraryRecords, ManagementRequestsReadTheirKindAnywhereAndFailWithExactTexts) {
  // Part of an exact error text, so a new, renamed or reordered kind has to be changed here too.
  const std::string kinds =
      "`check_updates`, `preferences`, `organize`, `set_update_mode`, `choose_program`, `refresh_storage`, "
      "`clear_cache`, `move_library`";
  // When several members are missing, the first in the record's order is named: organize without
  // game_id and collections reports game_id, and preferences without bytesPerSecond and
  // scheduleEnd reports bytesPerSecond. The wording follows the number of choices: one name, two
  // joined by "or", or "one of" a longer list. Notifications and pauseUpdates default to false
  // when missing, but null is still an error. The schedule start fits an unsigned 16-bit number,
  // so 65535 reads and 65536 does not. In a preferences array the five values fill the members in
  // order, and pauseUpdates, being last, may be left off.
  expect_record_cases({
      {"a kind without members ignores further ones", "library::manage::Management",
       R"({"later":1,"kind":"check_updates"})", R"(ok {"kind":"check_updates"})"},
      {"organize with kind last is written kind first", "library::manage::Management",
       R"({"collections":["a","a"],"favorite":true,"game_id":"","kind":"organize"})",
       R"(ok {"kind":"organize","game_id":"","favorite":true,"collections":["a","a"]})"},
      {"organize without collections", "library::manage::Management",
       R"({"kind":"organize","game_id":"g","favorite":true})", "err missing field `collections`"},
      {"organize without game_id and collections names game_id", "library::manage::Management",
       R"({"kind":"organize","favorite":true})", "err missing field `game_id`"},
      {"organize with an unknown member", "library::manage::Management", R"({"kind":"organize","game":"g"})",
       "err unknown field `game`, expected one of `game_id`, `favorite`, `collections`"},
      {"set_update_mode with an unknown member", "library::manage::Management",
       R"({"kind":"set_update_mode","gameId":"g"})",
       "err unknown field `gameId`, expected `game_id` or `mode`"},
      {"move_library with an unknown member", "library::manage::Management",
       R"({"kind":"move_library","path":"/x"})", "err unknown field `path`, expected `directory`"},
      {"an update mode in other letter case", "library::manage::Management",
       R"({"kind":"set_update_mode","game_id":"g","mode":"On_play"})",
       "err unknown variant `On_play`, expected `automatic` or `on_play`"},
      {"an empty object", "library::manage::Management", "{}", "err missing field `kind`"},
      {"a kind in other letter case", "library::manage::Management", R"({"kind":"Organize"})",
       "err unknown variant `Organize`, expected one of " + kinds},
      {"a number as kind", "library::manage::Management", R"({"kind":3})",
       "err invalid type: integer `3`, expected variant identifier"},
      {"preferences without notifications and pauseUpdates read both as false", "library::manage::Management",
       R"({"kind":"preferences","preferences":{"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":65535,"scheduleEnd":0}})",
       R"(ok {"kind":"preferences","preferences":{"notifications":false,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":65535,"scheduleEnd":0,"pauseUpdates":false}})"},
      {"notifications null", "library::manage::Preferences", R"({"notifications":null})",
       "err invalid type: null, expected a boolean"},
      {"without bytesPerSecond and scheduleEnd", "library::manage::Preferences",
       R"({"pauseWhilePlaying":true,"scheduleStart":1})", "err missing field `bytesPerSecond`"},
      {"a schedule start beyond u16", "library::manage::Preferences",
       R"({"bytesPerSecond":0,"pauseWhilePlaying":true,"scheduleStart":65536,"scheduleEnd":0})",
       "err invalid value: integer `65536`, expected u16"},
      {"a preferences array may leave off pauseUpdates", "library::manage::Preferences", "[true,0,false,1,2]",
       R"(ok {"notifications":true,"bytesPerSecond":0,"pauseWhilePlaying":false,"scheduleStart":1,"scheduleEnd":2,"pauseUpdates":false})"},
      {"storage drops an unknown member", "library::manage::Storage",
       R"({"usedBytes":1,"availableBytes":2,"reclaimableBytes":3,"location":"/g","disk":"x"})",
       "ok " + kStorage},
      {"storage without location", "library::manage::Storage",
       R"({"usedBytes":1,"availableBytes":2,"reclaimableBytes":3})", "err missing field `location`"},
      {"the array form of a request", "library::manage::Management", R"(["choose_program","g","p"])",
       R"(ok {"kind":"choose_program","game_id":"g","program":"p"})"},
      {"an empty array", "library::manage::Management", "[]", "err missing field `kind`"},
      {"an action from the page as a single-key object", "library::Action", R"({"play":null})",
       R"(ok "play")"},
  });
}

}  // namespace
