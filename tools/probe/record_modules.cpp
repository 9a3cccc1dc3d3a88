// The one list of modules whose records `orlume-probe record` can read.

#include "record_modules.hpp"

#include "orlume/assistant/records.hpp"
#include "orlume/auth/records.hpp"
#include "orlume/catalog/records.hpp"
#include "orlume/commerce/records.hpp"
#include "orlume/environment/records.hpp"
#include "orlume/ideas/records.hpp"
#include "orlume/library/records.hpp"
#include "orlume/link/records.hpp"
#include "orlume/mods/records.hpp"
#include "orlume/protocol/records.hpp"
#include "orlume/social/records.hpp"

namespace orlume::probe {

// Each call adds one module's records to the same table; a module left out here is unknown to
// `record` by name and absent from the records that `shapes` lists.
json::RecordTable all_records() {
  // Built anew on each call and handed over by value, so a caller keeps the table in a local while
  // it uses entries that find returned.
  json::RecordTable table;
  protocol::register_records(table);
  environment::register_records(table);
  link::register_records(table);
  auth::register_records(table);
  catalog::register_records(table);
  auth::social::register_records(table);
  library::register_records(table);
  commerce::register_records(table);
  ideas::register_records(table);
  mods::register_records(table);
  auth::assistant::register_records(table);
  return table;
}

}  // namespace orlume::probe
