/*
 * Adds seven of the domain's types, the remix grant and the two records nested in it among them,
 * to the caller's table under qualified names.
 */
#include "orlume/mods/records.hpp"

#include "orlume/core/json/record.hpp"
#include "orlume/mods/remix_grant.hpp"

namespace orlume::mods {

void register_records(json::RecordTable& table) {
  table.add<Action>("mods::Action")
      .add<platform::SteamGame>("mods::platform::SteamGame")
      .add<Phase>("mods::Phase")
      .add<Snapshot>("mods::Snapshot")
      .add<RemixGrant>("mods::RemixGrant")
      .add<RemixSource>("mods::RemixSource")
      .add<RemixArchive>("mods::RemixArchive");
}

}  // namespace orlume::mods
