#include "orlume/mods/records.hpp"

#include "orlume/core/json/record.hpp"

namespace orlume::mods {

void register_records(json::RecordTable& table) {
  table.add<Action>("mods::Action")
      .add<platform::SteamGame>("mods::platform::SteamGame")
      .add<Phase>("mods::Phase")
      .add<Snapshot>("mods::Snapshot");
}

}  // namespace orlume::mods
