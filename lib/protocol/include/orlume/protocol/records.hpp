#pragma once
// Puts every protocol record into the table of readable records, so tools can read any of them
// by name ("protocol::Response", "protocol::response::Ready", ...).

#include "orlume/core/json/registry.hpp"

namespace orlume::protocol {

void register_records(json::RecordTable& table);

}  // namespace orlume::protocol
