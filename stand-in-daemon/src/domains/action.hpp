#pragma once
// The kind of a domain action ({"kind": "check_updates", ...}): the one member the stand-in decides
// by until the domain describes its action records in lib/.

#include <optional>
#include <string>

#include "orlume/core/json/value.hpp"

namespace orlume::stand_in::domains {

// The action's "kind", or nothing when it has none.
std::optional<std::string> action_kind(const json::Value& action);

}  // namespace orlume::stand_in::domains
