/*
 * Converts between a JSON object and the property map.
 */
#include "orlume/analytics/properties.hpp"

namespace orlume::analytics {

// A value that is not an object gives an empty map. For a repeated key the last member wins:
// {"a":1,"a":2} keeps 2.
Properties properties_of(const json::Value& object) {
  Properties properties;
  if (!object.is_object()) return properties;
  for (const auto& member : object.as_object()) properties.insert_or_assign(member.key, member.value);
  return properties;
}

json::Value to_object(const Properties& properties) {
  json::Object members;
  members.reserve(properties.size());
  for (const auto& [key, value] : properties) members.push_back(json::Member{key, value});
  return json::Value::object(std::move(members));
}

}  // namespace orlume::analytics
