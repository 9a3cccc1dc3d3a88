/*
 * Enters the three link types in a table, each under its qualified name.
 */
#include "orlume/link/records.hpp"

#include "orlume/link/link.hpp"

namespace orlume::link {

void register_records(json::RecordTable& table) {
  table.add<Link>("link::Link").add<Page>("link::Page").add<SettingsSection>("link::SettingsSection");
}

}  // namespace orlume::link
