/*
 * Fills a caller's record table with the library's types, each under the text name by which the
 * record tests ask for it, such as "library::Item".
 */
#include "orlume/library/records.hpp"

#include "orlume/core/json/record.hpp"
#include "orlume/library/private_versions.hpp"
#include "orlume/library/snapshot.hpp"
#include "orlume/library/web_game.hpp"

namespace orlume::library {

void register_records(json::RecordTable& table) {
  // The names are plain strings, tied to their types by nothing but these lines: a case in
  // records_test.cpp asks for "acquisition::Target" by that exact text.
  table.add<Snapshot>("library::Snapshot")
      .add<Item>("library::Item")
      .add<Status>("library::Status")
      .add<LaunchStatus>("library::LaunchStatus")
      .add<Waiting>("library::Waiting")
      .add<Space>("library::Space")
      .add<UpdateRecord>("library::UpdateRecord")
      .add<UpdateTrigger>("library::UpdateTrigger")
      .add<Action>("library::Action")
      .add<UpdateMode>("library::UpdateMode")
      .add<manage::Management>("library::manage::Management")
      .add<manage::Preferences>("library::manage::Preferences")
      .add<manage::Storage>("library::manage::Storage")
      .add<acquisition::Problem>("acquisition::Problem")
      .add<acquisition::Crash>("acquisition::Crash")
      .add<acquisition::Target>("acquisition::Target")
      .add<auth::web_game::Launch>("auth::web_game::Launch");
  // Private versions enter their own types, into the same table.
  auth::private_versions::register_records(table);
}

}  // namespace orlume::library
