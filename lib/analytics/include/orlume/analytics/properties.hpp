#pragma once
// An event's properties: a JSON object held in ascending byte order of its keys.

#include <functional>
#include <map>
#include <string>

#include "orlume/core/json/value.hpp"

namespace orlume::analytics {

using Properties = std::map<std::string, json::Value, std::less<>>;

// The members of a JSON object; a key given twice keeps its last value. Not an object: empty.
[[nodiscard]] Properties properties_of(const json::Value& object);
[[nodiscard]] json::Value to_object(const Properties& properties);

}  // namespace orlume::analytics
